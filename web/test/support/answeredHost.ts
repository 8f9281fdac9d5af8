// The host bridge with some commands answered by the test (a file dialog, a file read) and every
// other command (SQL) passed on to the real bridge; the answered calls are recorded.
export function answeredHost() {
  const calls: Array<{ cmd: string; args: unknown }> = [];
  const answers = new Map<string, (args?: Record<string, unknown>) => unknown>();
  let bridge: typeof globalThis.__TVH_HOST__;
  return {
    install() {
      bridge = globalThis.__TVH_HOST__;
      const real = bridge!;
      globalThis.__TVH_HOST__ = {
        ...real,
        invoke: (async (cmd: string, args?: Record<string, unknown>, options?: unknown) => {
          const answer = answers.get(cmd);
          if (!answer) return real.invoke(cmd, args, options as never);
          calls.push({ cmd, args });
          return answer(args);
        }) as typeof real.invoke,
      };
    },
    restore() {
      globalThis.__TVH_HOST__ = bridge;
      calls.length = 0;
      answers.clear();
    },
    on(cmd: string, answer: (args?: Record<string, unknown>) => unknown) {
      answers.set(cmd, answer);
      return this;
    },
    callsOf: (cmd: string) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    commands: () => calls.map((c) => c.cmd),
  };
}
