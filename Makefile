# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Without a display the demo runs in a VNC server on this address and port (this machine only).
VNC_PORT ?= 5900
VNC_ADDR ?= 127.0.0.1
# Extra options for the first configure, e.g. CMAKE_ARGS=-DKT_WERROR=ON (what CI uses).
CMAKE_ARGS ?=

.PHONY: all deps build test sanitize demo bench stress package package-check clean format-check

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its
# own (cmake/KnitSanitize.cmake); CI runs it after `make test`.
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	@test -f $(SANITIZE_BUILD)/CMakeCache.txt || cmake -S . -B $(SANITIZE_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

demo: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target knit-terminal kxconf kt-demo-db kt-scale-sim
	VNC_PORT=$(VNC_PORT) VNC_ADDR=$(VNC_ADDR) ./scripts/demo.sh $(BUILD)

bench: build
	./scripts/bench.sh $(BUILD)

# The Debian packages knit-terminal{,-demo}_<version>_amd64.deb in $(BUILD)/, checked by lintian.
package: build
	cmake --build $(BUILD) --target package
	lintian --fail-on error,warning $(BUILD)/knit-terminal_*_amd64.deb $(BUILD)/knit-terminal-demo_*_amd64.deb

# A rollout in a throw-away Debian 12 root: install, site edits, an unattended upgrade, remove and
# purge (scripts/package-check.sh). Needs root and the network; not part of `make test`, run by CI
# after it. BOOT=1 (by hand): then the root booted with systemd-nspawn, the kiosk service started
# by its systemd with cage on its X11 back end in Xvfb (scripts/package-boot-check.sh).
BOOT ?=
package-check: package
	@./scripts/install-deps.sh --package-check
	./scripts/package-check.sh $(BUILD)
	@if [ -n "$(BOOT)" ]; then ./scripts/package-boot-check.sh $(BUILD); fi

# Soak and stress runs (README, "Stress runs"); not part of `make test`.
stress: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target kt-stress
	@status=0; for run in kill-loop two-terminals hostile outage soak; do \
	  $(BUILD)/kt-stress $$run || status=1; done; exit $$status

# The house style (.clang-format) over every C++ file of the tree; CI fails on any difference.
format-check: deps
	./scripts/check-format.sh

clean:
	rm -rf $(BUILD)
