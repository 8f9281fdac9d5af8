// Re-keying benchmark: giving N records created here their server ids (the change queue keeping
// every one of their creates, sealed) against N plain updates of records of the same store with
// the same queue, in the same run. Both sides work on the encrypted students store. The records
// take their ids as the sync engine gives them: one push answer of a page of creates at a time.
//
//   BENCH_REKEY_RECORDS=400 bench/run-rekey.sh
import { installSqlBridge } from '../web/test/sqlbridge';
import { createDb } from '../web/src/db';
import { ADMIN_ENCRYPTED_STORES } from '../web/src/db/stores';
import { DEFAULT_PAGE_SIZE } from '../web/src/sync/engine/syncEngine';
import { goalLine } from './goal.mjs';

const RECORDS = Number(process.env.BENCH_REKEY_RECORDS ?? 400);

const hex = (n: number) => n.toString(16).padStart(24, '0');

function student(id: string, i: number) {
  return {
    id,
    studentId: `ADM-${i}`,
    firstName: `First${i}`,
    lastName: `Last${i}`,
    classId: hex(900_000 + (i % 12)),
    guardians: [{ name: 'Guardian', phone: '0240000000' }],
  };
}

async function time(fn: () => Promise<void>): Promise<number> {
  const start = performance.now();
  await fn();
  return performance.now() - start;
}

async function main() {
  const bridge = await installSqlBridge();
  try {
    const db = createDb();
    db.setPassword('benchmark password');
    const fresh = async (name: string) => {
      await db.init({ dbName: name, encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
      await db.deriveKey('bench-user');
      await db.checkpoint();
    };
    const queueOf = async () =>
      db._getDb()!.select<{ id: string; record_id: string }>('SELECT id, record_id FROM sync_log');

    // N records made offline, their creates sent and answered: each answer's records take their
    // server ids together, their creates marked sent in the same transaction.
    await fresh(`bench-rekey-${process.pid}`);
    for (let i = 0; i < RECORDS; i++)
      await db.put('students', student(`local_${i}`, i), { queue: true });
    const creates = new Map((await queueOf()).map((r) => [r.record_id, r.id]));
    const rekey = await time(async () => {
      for (let first = 0; first < RECORDS; first += DEFAULT_PAGE_SIZE) {
        const answer = [];
        for (let i = first; i < Math.min(first + DEFAULT_PAGE_SIZE, RECORDS); i++) {
          const tempId = `local_${i}`;
          answer.push({ tempId, serverId: hex(i + 1), synced: [creates.get(tempId)!] });
        }
        await db.replaceTempIds('students', answer);
      }
    });

    // The same number of records, held under server ids with their changes queued, each edited.
    await fresh(`bench-rekey-updates-${process.pid}`);
    for (let i = 0; i < RECORDS; i++)
      await db.put('students', student(hex(i + 1), i), { queue: true });
    const updates = await time(async () => {
      for (let i = 0; i < RECORDS; i++) {
        await db.put(
          'students',
          { ...student(hex(i + 1), i), firstName: `Edited${i}` },
          { queue: true },
        );
      }
    });

    console.log(
      goalLine(
        `re-key of ${RECORDS} created records`,
        'Node',
        rekey / updates,
        1.5,
        `re-key ${(rekey / RECORDS).toFixed(3)} ms/record, update ${(updates / RECORDS).toFixed(3)} ms/record`,
      ),
    );
    await db.close();
    // Drops the key and stops the idle-lock timer, which would otherwise keep the process alive.
    db.clearSession();
  } finally {
    await bridge.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
