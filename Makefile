# The two commands: `make play` and `make test`. Both install what is missing first.
#   make play [JOBS=N] [ARGS="--data-dir DIR"]   builds the game alone and opens it
#   make test [JOBS=N]                           builds everything and runs ctest
# Both build in build/ with warnings as errors, as CI does (WERROR=OFF for a build that only shows
# them; a plain `cmake` build only shows them).
#   make package [JOBS=N]                        a Release build and its Debian package in build-release/
BUILD ?= build
SANITIZE ?=
ifneq ($(SANITIZE),)
BUILD := build-$(SANITIZE)
endif
JOBS ?= $(shell nproc)
RELEASE_BUILD ?= build-release
WERROR ?= ON

.PHONY: play test build configured deps bench package clean format

deps:
	@./scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DSANITIZE=$(SANITIZE) -DBRICKMOOR_WERROR=$(WERROR)

# A build folder made before the option (or with another WERROR) is set to this one.
configured: deps $(BUILD)/CMakeCache.txt
	@grep -qx 'BRICKMOOR_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DBRICKMOOR_WERROR=$(WERROR)

build: configured
	cmake --build $(BUILD) -j $(JOBS)

# The game and what it loads (the synthesised sounds), not the tests and benchmarks.
play: configured
	cmake --build $(BUILD) -j $(JOBS) --target brickmoor
	$(BUILD)/src/brickmoor $(ARGS)

# The thread checker cannot see inside libraries built without it (cpp-httplib's server threads).
TSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/tsan.supp

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="$(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Only what the package holds is built, with Debian's hardening flags; lintian's findings are
# printed (see the README).
package: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g && \
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBRICKMOOR_GAME_BINDIR=games \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target brickmoor brickmoor-server generated_sounds dist_files
	cd $(RELEASE_BUILD) && cpack
	lintian --info $(RELEASE_BUILD)/brickmoor_*.deb || true

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-address build-thread $(RELEASE_BUILD)
