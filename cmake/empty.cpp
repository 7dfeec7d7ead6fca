// A module whose folder has no sources yet still builds.
