import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { ROLE_STORE } from '../../accounts.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { flag, isoTime, oneOf, optionalText, requiredText } from '../facilities/assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { person } from '../platform/people.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The sick-bay log: who came in, when, with what, and what was done. Kept only here, for the
// administrator and staff holding MANAGE_HEALTH.

const STORE = 'health_visits';
const HEALTH = ['MANAGE_HEALTH'] as const;
const OUTCOMES = ['RESTING', 'RETURNED_TO_CLASS', 'SENT_HOME', 'REFERRED', 'OTHER'];
const MAX_NOTES = 20000;
// A reading outside this range is a typing slip, not a person's temperature.
const LOWEST_TEMPERATURE = 25;
const HIGHEST_TEMPERATURE = 45;
const STAFF_STORES = ['teachers', 'non_teaching_staff'];

type Input = Record<string, unknown>;

function temperatureOf(v: unknown): number | null {
  if (v === undefined || v === null || v === '') return null;
  const n = typeof v === 'string' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isFinite(n))
    throw badInput('The temperature must be a number.');
  if (n < LOWEST_TEMPERATURE || n > HIGHEST_TEMPERATURE)
    throw badInput(
      `The temperature must be between ${LOWEST_TEMPERATURE} and ${HIGHEST_TEMPERATURE} °C.`,
    );
  return Math.round(n * 10) / 10;
}

function notesOf(v: unknown): string | null {
  if (v === undefined || v === null) return null;
  if (typeof v !== 'string') throw badInput('The notes must be text.');
  if (v.length > MAX_NOTES) throw badInput(`The notes can be at most ${MAX_NOTES} characters.`);
  return v.trim() ? v : null;
}

const RULES: Record<string, (v: unknown) => RecordData[string]> = {
  visitedAt: (v) => {
    const at = isoTime(v, 'When');
    if (!at) throw badInput('Say when the visit was.');
    return at;
  },
  complaint: (v) => requiredText(v, 'Say what the complaint was.'),
  temperature: temperatureOf,
  treatment: (v) => optionalText(v, 'Treatment given'),
  medication: (v) => optionalText(v, 'Medication'),
  outcome: (v) => oneOf(v, OUTCOMES, 'The outcome'),
  guardianNotified: (v) => flag(v, 'Guardian told'),
  notes: notesOf,
};

function classLabel(app: App, student: RecordData): string | null {
  const sectionId = idOf(student.class);
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  if (!section || section.deleted) return null;
  const classId = idOf(section.data.class);
  const name = classId ? trimmedText(app.records.get('classes', classId)?.data.name) : '';
  return [name, trimmedText(section.data.section)].filter(Boolean).join(' ') || null;
}

/** The person who came in, who must belong to the caller's school. */
function patientOf(ctx: RequestCtx, school: string, input: Input) {
  const kind = trimmedText(input.patientType).toUpperCase();
  const id = idOf(input.patientId);
  if (!id) throw badInput('Choose who came in.');
  const stores = kind === 'STAFF' ? STAFF_STORES : kind === 'STUDENT' ? ['students'] : null;
  if (!stores) throw badInput('Who came in must be a student or a member of staff.');
  for (const store of stores) {
    const rec = ctx.app.records.get(store, id);
    if (rec && !rec.deleted && rec.school === school) {
      return {
        patientType: kind,
        patientId: rec.id,
        patientName: person(rec).name,
        classLabel: kind === 'STUDENT' ? classLabel(ctx.app, rec.data) : null,
      };
    }
  }
  throw badInput('Who came in must be a student or a member of staff of this school.');
}

function recordedBy(ctx: RequestCtx, claims: TokenClaims): string | null {
  if (claims.role === 'admin') return 'Administrator';
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  return rec ? person(rec).name || null : null;
}

const shaped = (data: RecordData) => ({ ...data, __typename: 'HealthVisit' });

function healthVisits(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HEALTH);
  const from = isoTime(args.from, 'From');
  const to = isoTime(args.to, 'To');
  const needle = trimmedText(args.search).toLowerCase();
  return ctx.app.records
    .list(STORE, { school: claims.school })
    .map((r) => r.data)
    .filter((d) => !from || trimmedText(d.visitedAt) >= from)
    .filter((d) => !to || trimmedText(d.visitedAt) <= to)
    .filter(
      (d) =>
        !needle ||
        trimmedText(d.patientName).toLowerCase().includes(needle) ||
        trimmedText(d.complaint).toLowerCase().includes(needle),
    )
    .sort((a, b) => trimmedText(b.visitedAt).localeCompare(trimmedText(a.visitedAt)))
    .map(shaped);
}

function saveHealthVisit(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HEALTH);
  const input = objectInput(args.input);
  const changes: RecordData = {};
  for (const [key, rule] of Object.entries(RULES))
    if (key in input) changes[key] = rule(input[key]);
  const id = idOf(args.id);
  if (id) {
    // The person a visit is about stays as recorded: a mistake there is a new visit.
    const rec = ownRecord(ctx, claims.school, STORE, id, 'Visit');
    return shaped(ctx.app.writer.update(rec, changes).data);
  }
  const saved = ctx.app.writer.create(STORE, claims.school, {
    temperature: null,
    treatment: null,
    medication: null,
    outcome: 'RESTING',
    guardianNotified: false,
    notes: null,
    visitedAt: serverNow(ctx.app).toISOString(),
    ...changes,
    ...patientOf(ctx, claims.school, input),
    complaint: RULES.complaint(input.complaint),
    recordedByName: recordedBy(ctx, claims),
  });
  return shaped(saved.data);
}

function deleteHealthVisit(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HEALTH);
  ctx.app.writer.remove(ownRecord(ctx, claims.school, STORE, args.id, 'Visit'));
  return true;
}

export const healthVisitFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { healthVisits: { type: 'HealthVisit', resolve: healthVisits } },
  mutation: {
    saveHealthVisit: { type: 'HealthVisit', resolve: saveHealthVisit },
    deleteHealthVisit: { type: 'Boolean', resolve: deleteHealthVisit },
  },
};
