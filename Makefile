# Tollbook: the two commands a newcomer needs are `make run` and `make test`.
BUILD_TEST    := build/test
BUILD_RELEASE := build/release
BUILD_BENCH   := build/bench
BUILD_FUZZ    := build/fuzz
JOBS          ?= $(shell nproc)
FUZZ_SECONDS  ?= 60
PREFIX        ?= /usr/local
PROGRAMS      := tbk launchpoint dbftool

.PHONY: run test bench fuzz fuzz-smoke clean deps deps-run release install format check-format lint

deps:
	@scripts/install-deps

deps-run:
	@scripts/install-deps --run

# The programs alone (tbk, launchpoint, dbftool): no tests, no benchmarks.
release: deps-run
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTBK_TESTS=OFF -DTBK_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target $(PROGRAMS)

# Builds the program and opens it on the demonstration club, prepared once under demo/.
run: release
	@scripts/prepare-demo $(BUILD_RELEASE)
	@scripts/run-demo $(BUILD_RELEASE)

# The programs and the manual page tbk(1) under PREFIX (DESTDIR is honoured).
install: release
	@cmake --install $(BUILD_RELEASE) --prefix $(PREFIX)

# The sanitizer build of everything, then every test; a short fuzz run on the seed corpus.
test: deps check-format
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTBK_SANITIZE=ON -DTBK_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

# Formats every source with the repo's .clang-format; make test refuses unformatted sources.
format: deps
	@scripts/source-files | xargs clang-format -i

check-format: deps
	@scripts/check-format

# clang-tidy on the .cpp files changed since LINT_BASE (default: the last commit).
lint: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTBK_SANITIZE=ON -DTBK_BENCH=OFF >/dev/null
	@scripts/lint $(BUILD_TEST)

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTBK_TESTS=OFF -DTBK_BENCH=ON >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target tbk_bench
	@$(BUILD_BENCH)/tbk_bench

# Runs every fuzz target for FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>/).
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz $(BUILD_FUZZ)

fuzz-smoke: deps
	@FUZZ_SECONDS=10 scripts/run-fuzz $(BUILD_FUZZ)

clean:
	rm -rf build
