# One-command entry points; CMake does the real work in build/.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test sanitize test-arm64 bench package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vireska

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A .deb with its dependencies computed from the binaries; fails if lintian finds an error.
package: build
	@packaging/build-deb.sh $(BUILD)

# Redraw and start-up figures, measured side by side; ends with one table of ratios.
bench: build
	bench/startup.sh $(BUILD) > $(BUILD)/bench-startup.txt
	$(BUILD)/bench/vireska-bench --startup=$(BUILD)/bench-startup.txt

# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitize: deps
	@cmake -S . -B build-sanitize -DVIRESKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The whole suite again, cross-built for 64-bit ARM in build-arm64/ and run under qemu-user; there
# vireska-render must also draw the scenes of tests/cross/render_scenes.txt exactly as the host's.
test-arm64: build
	@scripts/install-deps-arm64.sh
	@cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	  -DVIRESKA_HOST_RENDER=$(abspath $(BUILD))/vireska-render >/dev/null
	@cmake --build build-arm64 -j $(JOBS)
	cd build-arm64 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitize build-arm64
