import { parentPort } from 'node:worker_threads';
import { readLessonFile, type FileReading, type LessonFileKind } from './lessonFileReading.js';

// A thread that reads uploaded lesson files, one at a time, so that a slow or hostile file
// costs this thread and never the server's main thread (see lessonFileReaders.ts).

export interface ReadJob {
  kind: LessonFileKind;
  bytes: Uint8Array;
  /** Test control: wait here, after saying so, until the first cell is set. */
  hold?: Int32Array;
}

export type ReadAnswer = { held: true } | { reading: FileReading } | { failed: string };

const port = parentPort;
if (!port) throw new Error('The lesson-file reader runs as a worker thread.');

port.on('message', async (job: ReadJob) => {
  let answer: ReadAnswer;
  try {
    if (job.hold) {
      port.postMessage({ held: true } satisfies ReadAnswer);
      // A blocking wait, as a long read would block: the thread is busy until released.
      while (Atomics.load(job.hold, 0) === 0) Atomics.wait(job.hold, 0, 0);
    }
    const bytes = Buffer.from(job.bytes.buffer, job.bytes.byteOffset, job.bytes.byteLength);
    answer = { reading: await readLessonFile(job.kind, bytes) };
  } catch (err) {
    answer = { failed: err instanceof Error ? err.message : String(err) };
  }
  port.postMessage(answer);
});
