# TVH Admin: one entry point for developers and CI.
#   make run    set up, build, start the local school server and the application
#   make test   set up, build, then lint and run every suite (scripts/test-all)
SHELL := /bin/bash
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run lint format test test-native test-web test-devserver test-e2e bench

setup:
	@scripts/setup

configure: setup
	@cmake -S native -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run

lint: configure
	@scripts/lint

format: setup
	@scripts/lint --fix

# The lint runs beside the test suites (scripts/test-all), in the time the window tests leave.
test: configure build
	@scripts/test-all

test-native:
	@scripts/test-native

test-web:
	@npm run --silent test -w web

test-devserver:
	@if [ -d devserver/src ]; then npm run --silent test -w devserver; fi

test-e2e:
	@scripts/test-e2e

bench: build
	@scripts/bench
