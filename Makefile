# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build test demo bench package clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target knit-terminal kxconf kt-demo-db kt-scale-sim
	./scripts/demo.sh $(BUILD)

bench: build
	./scripts/bench.sh $(BUILD)

# The Debian package knit-terminal_<version>_amd64.deb in $(BUILD)/, checked by lintian.
package: build
	@./scripts/install-deps.sh --package
	cmake --build $(BUILD) --target package
	lintian --fail-on error $(BUILD)/knit-terminal_*_amd64.deb

clean:
	rm -rf $(BUILD)
