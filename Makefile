# One-command entry points; CMake does the real work in build/.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings for every build directory, e.g. CMAKE_ARGS=-DVIRESKA_WERROR=ON (as CI).
CMAKE_ARGS ?=

.PHONY: all deps configure build web run test test-clang sanitize test-arm64 fuzz bench package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The page: one self-contained $(BUILD)/web/vireska.html (emscripten), also built by `build`.
web: configure
	@cmake --build $(BUILD) --target web

run: build
	$(BUILD)/vireska

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A .deb with its dependencies computed from the binaries; fails if lintian finds an error.
package: build
	@packaging/build-deb.sh $(BUILD)

# Redraw, start-up, real-X drag and page (Chromium) figures, measured side by side; ends with one
# table of ratios.
bench: CMAKE_ARGS += -DVIRESKA_BENCH=ON
bench: build
	bench/startup.sh $(BUILD) > $(BUILD)/bench-startup.txt
	bench/drag_real_x.sh $(BUILD) >> $(BUILD)/bench-startup.txt
	/usr/bin/python3 -B bench/web_bench.py $(BUILD)/web/vireska.html > $(BUILD)/bench-web.txt
	/usr/bin/python3 -B bench/web_input.py $(BUILD)/web/vireska.html >> $(BUILD)/bench-web.txt
	$(BUILD)/bench/vireska-bench --startup=$(BUILD)/bench-startup.txt --web=$(BUILD)/bench-web.txt

# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitize: deps
	@cmake -S . -B build-sanitize -DVIRESKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The whole suite built with Clang instead of GCC, in build-clang/.
test-clang: deps
	@cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS) >/dev/null
	@cmake --build build-clang -j $(JOBS)
	cd build-clang && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again, cross-built for 64-bit ARM in build-arm64/ and run under qemu-user; there
# vireska-render must also draw the scenes of tests/cross/render_scenes.txt exactly as the host's.
test-arm64: build
	@scripts/install-deps-arm64.sh
	@cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	  -DVIRESKA_HOST_RENDER=$(abspath $(BUILD))/vireska-render $(CMAKE_ARGS) >/dev/null
	@cmake --build build-arm64 -j $(JOBS)
	cd build-arm64 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The readers of scene files, links, typed scenes and translations under libFuzzer, built with
# Clang and its sanitizers in build-fuzz/ (the core and the fuzz targets alone), each run for
# FUZZ_SECONDS; a fault found fails the target (scripts/fuzz.sh).
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVIRESKA_FUZZ=ON -DVIRESKA_WEB=OFF \
	  -DBUILD_TESTING=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz
	scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-sanitize build-clang build-arm64 build-fuzz
