// The microphone as a test hears it: voice capture answers with a given transcript, and every
// other host call still goes to the installed host (the SQL bridge).

/** The microphone hears `transcript` until the returned function puts the host back. */
export function speakInto(transcript: string): () => void {
  type Invoke = (cmd: string, ...rest: unknown[]) => Promise<unknown>;
  const holder = globalThis as unknown as { __TVH_HOST__: { invoke: Invoke } };
  const sql = holder.__TVH_HOST__;
  holder.__TVH_HOST__ = {
    ...sql,
    invoke: (cmd: string, ...rest: unknown[]) =>
      cmd === 'start_voice_capture'
        ? Promise.resolve(null)
        : cmd === 'stop_voice_capture'
          ? Promise.resolve(transcript)
          : sql.invoke(cmd, ...rest),
  };
  return () => {
    holder.__TVH_HOST__ = sql;
  };
}
