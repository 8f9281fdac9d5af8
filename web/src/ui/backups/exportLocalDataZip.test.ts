import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import JSZip from 'jszip';
import { afterEach, describe, expect, test } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { ADMIN_ENCRYPTED_STORES } from '../../db';
import { exportLocalDataZip, recordsToCsv, type ExportEnv } from './exportLocalDataZip';
import { EXPORT_STORES } from './exportStores';

const MADE = Date.UTC(2026, 11, 13, 9, 30);
let t: TestDb | null = null;
let dir: string | null = null;

afterEach(async () => {
  await t?.close();
  t = null;
  if (dir) rmSync(dir, { recursive: true, force: true });
  dir = null;
});

async function unlocked() {
  t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
  t.db.setPassword('correct horse');
  await t.db.deriveKey('user-1');
  return t;
}

function envOver(db: TestDb['db']) {
  const queued: { blob: Blob; fileName: string; kind: string }[] = [];
  const env: ExportEnv = {
    db,
    enqueue: (request) => {
      queued.push(request);
      return 'd1';
    },
    now: () => MADE,
    formatTime: () => '13/12/2026, 10:30:00',
  };
  return { env, queued };
}

async function entries(blob: Blob) {
  const zip = await JSZip.loadAsync(await blob.arrayBuffer());
  const names = Object.keys(zip.files);
  const texts: Record<string, string> = {};
  for (const name of names) texts[name] = await zip.file(name)!.async('string');
  return { names, texts };
}

describe('data export over the local database', () => {
  test('all stores empty: 0, and an archive holding only the README', async () => {
    const { db } = await unlocked();
    const { env, queued } = envOver(db);
    expect(await exportLocalDataZip(undefined, env)).toBe(0);
    expect(queued).toHaveLength(1);
    expect(queued[0]).toMatchObject({ kind: 'blob', fileName: 'tarven-data-2026-12-13.zip' });
    expect(queued[0].blob.type).toBe('application/zip');
    const { names, texts } = await entries(queued[0].blob);
    expect(names).toEqual(['README.txt']);
    expect(texts['README.txt']).toBe(
      [
        'TVH data export',
        'Made 13/12/2026, 10:30:00 from the copy kept on this computer.',
        'Changes not yet sent to the server are included; records this computer',
        "doesn't keep are not.",
        '',
      ].join('\r\n'),
    );
  });

  test('records become CSV files in list order; private fields and unreadable records stay out', async () => {
    const { db, sql } = await unlocked();
    await db.put(
      'students',
      {
        id: 's1',
        studentId: 'A1',
        firstName: 'Ama',
        lastName: 'Mensah',
        guardians: [{ name: 'Kofi', phone: '024' }],
      },
      { queue: false },
    );
    await db.put(
      'students',
      { id: 's2', studentId: 'A2', firstName: 'Ben', lastName: 'Osei' },
      { queue: false },
    );
    await sql(
      `INSERT INTO students (id, student_id, first_name, last_name, enc_payload, dek_iv, dek_cipher, updated_at)
       SELECT 's4', 'A4', first_name, last_name, enc_payload, dek_iv, dek_cipher, updated_at
       FROM students WHERE id = 's1'`,
    );
    await db.put('classes', { id: 'c1', name: '=HYPERLINK("x")' }, { queue: false });
    await db.put(
      'teachers',
      { id: 't1', firstName: 'Efua', lastName: 'Asante', email: 't@x.org', role: 'TEACHER' },
      { queue: false },
    );
    const { env, queued } = envOver(db);

    expect(await exportLocalDataZip(undefined, env)).toBe(3);
    const { names, texts } = await entries(queued[0].blob);
    expect(names).toEqual(['students.csv', 'classes.csv', 'teachers.csv', 'README.txt']);
    expect(texts['README.txt'].split('\r\n').slice(5)).toEqual([
      'Students: 2',
      'Classes: 1',
      'Teachers: 1',
    ]);
    const students = texts['students.csv'];
    expect(students.startsWith('\uFEFF')).toBe(true);
    const [header, ...rows] = students.slice(1).split('\r\n');
    expect(header.split(',')).not.toContain('encPayload');
    expect(header.split(',')).not.toContain('isDirty');
    expect(rows).toHaveLength(2);
    expect(students).toContain('"[{""name"":""Kofi"",""phone"":""024""}]"');
    expect(rows.map((r) => r.split(',')[0])).toEqual(expect.arrayContaining(['s1', 's2']));
    expect(texts['classes.csv']).toContain(`'=HYPERLINK`);
    expect(texts['teachers.csv']).toContain('Efua');
  });

  test('the store filter leaves out stores it does not name; an empty one leaves out all', async () => {
    const { db } = await unlocked();
    await db.put(
      'students',
      { id: 's1', studentId: 'A1', firstName: 'Ama', lastName: 'Mensah' },
      { queue: false },
    );
    await db.put('classes', { id: 'c1', name: 'JSS 1' }, { queue: false });
    const { env, queued } = envOver(db);
    expect(await exportLocalDataZip(['classes', 'payments'], env)).toBe(1);
    expect((await entries(queued[0].blob)).names).toEqual(['classes.csv', 'README.txt']);
    expect(await exportLocalDataZip([], env)).toBe(0);
  });

  test('locked with encrypted records: the lock error comes back and nothing is queued', async () => {
    const { db } = await unlocked();
    await db.put(
      'students',
      { id: 's1', studentId: 'A1', firstName: 'Ama', lastName: 'Mensah' },
      { queue: false },
    );
    db.clearSession();
    const { env, queued } = envOver(db);
    await expect(exportLocalDataZip(undefined, env)).rejects.toMatchObject({ code: 'DB_LOCKED' });
    expect(queued).toEqual([]);
  });

  test('a store whose table this database lacks is left out, the rest exported', async () => {
    const { db, sql } = await unlocked();
    await db.put('classes', { id: 'c1', name: 'JSS 1' }, { queue: false });
    await sql('DROP TABLE weekly_reports');
    const { env, queued } = envOver(db);
    expect(await exportLocalDataZip(undefined, env)).toBe(1);
    expect((await entries(queued[0].blob)).names).toEqual(['classes.csv', 'README.txt']);
  });

  test('unzip lists every entry deflated, in list order', async () => {
    const { db } = await unlocked();
    await db.put(
      'students',
      { id: 's1', studentId: 'A1', firstName: 'Ama', lastName: 'Mensah' },
      { queue: false },
    );
    await db.put('expenses', { id: 'e1', description: 'Chalk', amount: 1200 }, { queue: false });
    const { env, queued } = envOver(db);
    await exportLocalDataZip(undefined, env);
    dir = mkdtempSync(join(tmpdir(), 'tvh-export-'));
    const file = join(dir, 'export.zip');
    writeFileSync(file, new Uint8Array(await queued[0].blob.arrayBuffer()));
    const listing = execFileSync('unzip', ['-v', file], { encoding: 'utf8' });
    const lines = listing.split('\n').filter((l) => /\s(Defl|Stored)\S*\s/.test(l));
    expect(lines.map((l) => l.trim().split(/\s+/).at(-1))).toEqual([
      'students.csv',
      'expenses.csv',
      'README.txt',
    ]);
    expect(lines.every((l) => /\sDefl:N\s/.test(l))).toBe(true);
  });
});

test('records marked deleted or undecryptable are neither written nor counted', async () => {
  const queued: Blob[] = [];
  const count = await exportLocalDataZip(null, {
    db: {
      getAll: async (store) =>
        store === 'subjects'
          ? [
              { id: 'm1', name: 'Maths', _deleted: false },
              { id: 'm2', name: 'Latin', _deleted: true },
              { id: 'm3', _decryptionFailed: true },
            ]
          : store === 'terms'
            ? [{ id: 'x', _deleted: 1 }]
            : [],
    },
    enqueue: (request) => (queued.push(request.blob), 'd1'),
    now: () => MADE,
    formatTime: () => 'then',
  });
  expect(count).toBe(1);
  const { names, texts } = await entries(queued[0]);
  expect(names).toEqual(['subjects.csv', 'README.txt']);
  expect(texts['subjects.csv']).toBe('\uFEFFid,name,_deleted\r\nm1,Maths,false');
  expect(texts['README.txt'].endsWith('\r\n\r\nSubjects: 1')).toBe(true);
});

test('columns follow first appearance; a key only the tenth record has comes last', () => {
  const records = Array.from({ length: 10 }, (_, i) =>
    i === 9 ? { id: `r${i}`, n: i, late: 'yes' } : { id: `r${i}`, n: i, _deleted: 0 },
  );
  const lines = recordsToCsv(records).split('\r\n');
  expect(lines[0]).toBe('id,n,_deleted,late');
  expect(lines[1]).toBe('r0,0,0,');
  expect(lines[10]).toBe('r9,9,,yes');
});

test('private fields never become columns, whatever record carries them', () => {
  const csv = recordsToCsv([
    {
      id: 'x',
      encPayload: '{"iv":"a"}',
      dekIv: 'b',
      dekCipher: 'c',
      isDirty: 1,
      _decryptionFailed: false,
      password: 'hunter2',
      resetToken: 'tok',
      resetTokenExpiry: '2026-01-01',
      name: 'kept',
    },
  ]);
  expect(csv).toBe('id,name\r\nx,kept');
});

test('the export list names twenty stores once each', () => {
  expect(new Set(EXPORT_STORES.map(([store]) => store)).size).toBe(20);
});
