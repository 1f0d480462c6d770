# The commands of the README. Each installs what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build run test demo bench screenshots install clean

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
