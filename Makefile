# Thin wrapper over CMake: every target installs what is missing, configures and builds first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO := examples/demo.scv
GUI := $(BUILD_DIR)/src/app/scrivora
CLI := $(BUILD_DIR)/src/cli/scrivora-cli

.PHONY: all deps configure build run test bench sanitize fuzz clean package install

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the program on the demo document; without the GUI target, shows the demo's tree instead.
run: build
	@if [ -x $(GUI) ]; then $(GUI) $(DEMO); else $(CLI) tree $(DEMO); fi

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Only the benchmark programs: the build's generated bench_*_autogen folders match the pattern too.
bench: build
	@scripts/run-benchmarks $(BUILD_DIR)/bench

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer; SANITIZE_TESTS names a few of them
# (CI runs the parsers' robustness tests this way), empty means all.
SANITIZE_TESTS ?=
empty :=
space := $(empty) $(empty)
sanitize: deps
	@cmake -S . -B $(BUILD_DIR)-asan -DCMAKE_BUILD_TYPE=Debug -DSCRIVORA_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_DIR)-asan -j $(JOBS) $(if $(SANITIZE_TESTS),--target $(SANITIZE_TESTS))
	@cd $(BUILD_DIR)-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
		$(if $(SANITIZE_TESTS),-R '^($(subst $(space),|,$(strip $(SANITIZE_TESTS))))$$')

# A Debian package (build/scrivora_<version>_<arch>.deb) with dependencies taken from the shared libraries.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target scrivora scrivora-cli man_pages
	@cd $(BUILD_DIR) && cpack -G DEB

# Installs into PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target scrivora scrivora-cli man_pages
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)
# The libFuzzer targets (fuzz/), built with clang in a folder of their own, each run FUZZ_SECONDS seconds.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIVORA_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target scrivora_fuzzers
	@fuzz/run $(BUILD_DIR)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-asan $(BUILD_DIR)-fuzz
