# The two everyday commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CONFIGURE   = cmake -S . -G Ninja -Wno-dev

FUZZ_BUILD ?= build-fuzzers
SECONDS    ?= 60

.PHONY: run test test-asan bench deps build build-asan clean fuzz

deps:
	@tools/install-deps

$(BUILD)/build.ninja: | deps
	@$(CONFIGURE) -B $(BUILD) >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/app/minicade; \
	 else $(BUILD)/app/minicade --headless --seconds 60; fi

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

$(ASAN_BUILD)/build.ninja: | deps
	@$(CONFIGURE) -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMINICADE_SANITIZE=ON -DMINICADE_BENCH=OFF >/dev/null

build-asan: deps $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	 ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets under clang with address and undefined-behaviour sanitizers; each runs
# SECONDS (FUZZ_JOBS=N runs N at once) and prints runs, coverage and findings.
fuzz:
	@tools/install-deps --fuzz
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ $(CONFIGURE) -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINICADE_FUZZ=ON -DMINICADE_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@fuzz/run-all $(FUZZ_BUILD) $(SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
