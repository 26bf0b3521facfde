# Tollbook: the two commands a newcomer needs are `make run` and `make test`.
BUILD_TEST    := build/test
BUILD_RELEASE := build/release
BUILD_FUZZ    := build/fuzz
JOBS          ?= $(shell nproc)
FUZZ_SECONDS  ?= 60

.PHONY: run test bench fuzz fuzz-smoke clean deps release format check-format lint

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

# Builds the program and opens it on the demonstration club, prepared once under demo/.
run: release
	@scripts/prepare-demo $(BUILD_RELEASE)
	@scripts/run-demo $(BUILD_RELEASE)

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

bench: release
	@$(BUILD_RELEASE)/tbk_bench

# Runs every fuzz target for FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>/).
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz $(BUILD_FUZZ)

fuzz-smoke: deps
	@FUZZ_SECONDS=10 scripts/run-fuzz $(BUILD_FUZZ)

clean:
	rm -rf build
