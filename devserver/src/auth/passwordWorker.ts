import { scryptSync } from 'node:crypto';
import { parentPort } from 'node:worker_threads';

// A thread that derives password keys, one at a time (see passwordPool.ts): a full-cost key
// holds a core for a tenth of a second or more, which the server's main thread never spends.

export interface DeriveJob {
  password: string;
  salt: Uint8Array;
  keyLength: number;
  N: number;
  r: number;
  p: number;
  maxmem: number;
}

export type DeriveAnswer = { key: Uint8Array } | { failed: string };

const port = parentPort;
if (!port) throw new Error('The password worker runs as a worker thread.');

port.on('message', (job: DeriveJob) => {
  let answer: DeriveAnswer;
  try {
    const { N, r, p, maxmem } = job;
    answer = { key: scryptSync(job.password, job.salt, job.keyLength, { N, r, p, maxmem }) };
  } catch (err) {
    answer = { failed: err instanceof Error ? err.message : String(err) };
  }
  port.postMessage(answer);
});
