# The commands of the README. Each installs what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build run test sanitize tsan fuzz demo bench screenshots install clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tarnwick $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The test suite built with ASan and UBSan: any report fails the run. Leaks
# inside system libraries are listed, with reasons, in .ci/lsan.supp.
SANITIZE_BUILD ?= build-asan
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DTW_SANITIZE=address,undefined
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The suites that run threads, built with TSan: any race fails the run.
# What Qt and GLib, which are not built with TSan, do among their own
# threads is set aside, with reasons, in .ci/tsan.supp.
TSAN_BUILD ?= build-tsan
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DTW_SANITIZE=thread
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target thread_tests
	cd $(TSAN_BUILD) && \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/.ci/tsan.supp \
	  ctest --output-on-failure -j $(JOBS) -L threads

# libFuzzer programs (clang) for the reply reader, the listing parser, the
# INI reader and the command-line syntax, each run FUZZ_SECONDS seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTW_FUZZ=ON \
	  -DTW_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

demo: build
	scripts/demo $(BUILD)

bench: build
	scripts/bench $(BUILD)

screenshots: build
	scripts/screenshots $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
