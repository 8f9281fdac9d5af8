import { randomBytes, randomInt, scryptSync, timingSafeEqual } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
// Untrimmed (rawText): a PIN and its serial are checked exactly as typed.
import { rawText } from '../platform/input.js';

// Scratch-card PINs for the website's result checker. A PIN is shown once, when its batch is
// made; the server keeps only a salted hash of it, so neither a later read nor a copy of the
// data gives the PINs away. Making and reading cards is the administrator's alone.

export const PIN_BATCHES = 'result_pin_batches';
const SERIAL_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const SERIAL_LENGTH = 10;
const PIN_DIGITS = 12;
const MAX_LABEL = 80;
// A light cost: a batch holds up to 2,000 PINs, all hashed while the administrator waits.
const HASH = { N: 1024, r: 8, p: 1 };

type Args = Record<string, unknown>;

function randomText(alphabet: string, length: number): string {
  let out = '';
  for (let i = 0; i < length; i++) out += alphabet[randomInt(alphabet.length)];
  return out;
}

function hashPin(pin: string, salt: Buffer): Buffer {
  return scryptSync(pin, salt, 32, HASH);
}

function wholeIn(v: unknown, low: number, high: number, what: string): number {
  if (typeof v !== 'number' || !Number.isInteger(v) || v < low || v > high)
    throw badInput(`${what} must be a whole number from ${low} to ${high.toLocaleString('en')}.`);
  return v;
}

function termNameOf(app: App, school: string, termId: unknown): string | null {
  if (termId === undefined || termId === null || termId === '') return null;
  const term = app.records.get('terms', rawText(termId));
  if (!term || term.deleted || term.school !== school) throw badInput('Unknown term.');
  return rawText(term.data.name) || null;
}

type PinEntry = RecordData & { serial: string };
const pinsOf = (rec: StoredRecord) =>
  (Array.isArray(rec.data.pins) ? rec.data.pins : []) as PinEntry[];

function batchView(rec: StoredRecord): RecordData {
  const pins = pinsOf(rec);
  const d = rec.data;
  return {
    __typename: 'ResultPinBatch',
    id: rec.id,
    batch: d.batch,
    label: d.label ?? null,
    count: pins.length,
    used: pins.filter((p) => Number(p.usesCount) > 0).length,
    maxUses: d.maxUses,
    termId: d.termId ?? null,
    termName: d.termName ?? null,
    expiresAt: d.expiresAt ?? null,
    isActive: d.isActive === true,
    createdAt: d.createdAt,
  };
}

function generate(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Args;
  const count = wholeIn(input.count, 1, 2_000, 'The number of cards');
  const maxUses = wholeIn(input.maxUses, 1, 100, 'Uses per card');
  const label =
    input.label === null || input.label === undefined ? '' : rawText(input.label).trim();
  if (label.length > MAX_LABEL) throw badInput(`A label can be at most ${MAX_LABEL} characters.`);
  let expiresAt: string | null = null;
  if (input.expiresAt !== undefined && input.expiresAt !== null && input.expiresAt !== '') {
    const when = Date.parse(rawText(input.expiresAt));
    if (Number.isNaN(when)) throw badInput('The expiry is not a date.');
    expiresAt = new Date(when).toISOString();
  }
  const termName = termNameOf(ctx.app, claims.school, input.termId);
  const taken = new Set(
    ctx.app.records
      .list(PIN_BATCHES, { school: claims.school })
      .flatMap((r) => pinsOf(r).map((p) => p.serial)),
  );
  const shown: { serial: string; pin: string }[] = [];
  const kept: RecordData[] = [];
  while (shown.length < count) {
    const serial = randomText(SERIAL_ALPHABET, SERIAL_LENGTH);
    if (taken.has(serial)) continue;
    taken.add(serial);
    const pin = randomText('0123456789', PIN_DIGITS);
    const salt = randomBytes(16);
    shown.push({ serial, pin });
    kept.push({
      serial,
      salt: salt.toString('base64'),
      pinHash: hashPin(pin, salt).toString('base64'),
      usesCount: 0,
      studentName: null,
      studentId: null,
      lastUsedAt: null,
    });
  }
  const batch = `RP-${randomText(SERIAL_ALPHABET, 8)}`;
  ctx.app.writer.create(PIN_BATCHES, claims.school, {
    batch,
    label: label || null,
    maxUses,
    termId: termName ? rawText(input.termId) : null,
    termName,
    expiresAt,
    isActive: true,
    pins: kept,
  });
  return {
    __typename: 'GeneratedResultPins',
    batch,
    label: label || null,
    count,
    pins: shown.map((p) => ({ __typename: 'GeneratedResultPin', ...p })),
  };
}

function batchesOf(app: App, school: string) {
  return app.records
    .list(PIN_BATCHES, { school })
    .sort((a, b) => rawText(b.data.createdAt).localeCompare(rawText(a.data.createdAt)));
}

function batchRecord(app: App, school: string, batch: unknown): StoredRecord {
  const rec = app.records.list(PIN_BATCHES, { school }).find((r) => r.data.batch === batch);
  if (!rec) throw notFound('Batch not found.');
  return rec;
}

function resultPinBatches(_args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return batchesOf(ctx.app, claims.school).map(batchView);
}

function resultPins(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = batchRecord(ctx.app, claims.school, args.batch);
  return pinsOf(rec).map((p) => ({
    __typename: 'ResultPin',
    serial: p.serial,
    usesCount: p.usesCount ?? 0,
    maxUses: rec.data.maxUses,
    studentName: p.studentName ?? null,
    studentId: p.studentId ?? null,
    lastUsedAt: p.lastUsedAt ?? null,
    isActive: rec.data.isActive === true,
  }));
}

function setBatchActive(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  if (typeof args.isActive !== 'boolean') throw badInput('isActive must be true or false.');
  const rec = batchRecord(ctx.app, claims.school, args.batch);
  ctx.app.writer.update(rec, { isActive: args.isActive });
  return true;
}

export const resultPinFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      resultPinBatches: { type: 'ResultPinBatch', resolve: resultPinBatches },
      resultPins: { type: 'ResultPin', resolve: resultPins },
    },
    mutation: {
      generateResultPins: { type: 'GeneratedResultPins', resolve: generate },
      setResultPinBatchActive: { type: 'Boolean', resolve: setBatchActive },
    },
  };

/**
 * The result checker's side, standing in for the public site: a parent's card opens one
 * student's result when its serial and PIN match, the batch is on, and uses remain.
 */
export const resultPinControlRoutes: Record<string, (app: App, body: Args) => unknown> = {
  'POST /website/check-result': (app, body) => {
    const serial = rawText(body.serial);
    const rec = app.records
      .list(PIN_BATCHES, { school: null })
      .find((r) => pinsOf(r).some((p) => p.serial === serial));
    const entry = rec ? pinsOf(rec).find((p) => p.serial === serial) : undefined;
    if (!rec || !entry) return { ok: false, reason: 'UNKNOWN' };
    const expected = Buffer.from(rawText(entry.pinHash), 'base64');
    const given = hashPin(rawText(body.pin), Buffer.from(rawText(entry.salt), 'base64'));
    if (!timingSafeEqual(expected, given)) return { ok: false, reason: 'WRONG_PIN' };
    if (rec.data.isActive !== true) return { ok: false, reason: 'DISABLED' };
    if (Number(entry.usesCount) >= Number(rec.data.maxUses))
      return { ok: false, reason: 'USED_UP' };
    const student = app.records.get('students', rawText(body.studentId));
    if (!student || student.school !== rec.school) return { ok: false, reason: 'NO_STUDENT' };
    const studentName = [student.data.firstName, student.data.lastName].filter(Boolean).join(' ');
    const pins = pinsOf(rec).map((p) =>
      p.serial === serial
        ? {
            ...p,
            usesCount: Number(p.usesCount) + 1,
            studentName,
            studentId: rawText(student.data.studentId) || student.id,
            lastUsedAt: serverNow(app).toISOString(),
          }
        : p,
    );
    app.writer.update(rec, { pins });
    return { ok: true };
  },
};
