# The two commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
SANITIZE ?=
ifneq ($(SANITIZE),)
BUILD := build-$(SANITIZE)
endif
JOBS ?= $(shell nproc)

.PHONY: play test build deps bench clean format

deps:
	@./scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DSANITIZE=$(SANITIZE)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/brickmoor $(ARGS)

# The thread checker cannot see inside libraries built without it (cpp-httplib's server threads).
TSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/tsan.supp

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="$(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-address build-thread
