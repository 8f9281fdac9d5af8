import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
// Untrimmed (rawText): a form's type is compared exactly as the site sends it.
import { rawText } from '../platform/input.js';

// What visitors send through the school's website: admission applications and contact
// messages. The public site is not served here, so the test-control API stands in for it.

export const SUBMISSIONS = 'site_submissions';
export const SUBMISSION_TYPES = ['ADMISSION', 'CONTACT'];
export const SUBMISSION_STATUSES = ['NEW', 'CONTACTED', 'ADMITTED', 'DECLINED', 'ARCHIVED'];
const MAX_NOTE = 2_000;
const DEFAULT_LIMIT = 30;
const MAX_LIMIT = 100;

type Args = Record<string, unknown>;

function positive(v: unknown, fallback: number, what: string): number {
  if (v === undefined || v === null) return fallback;
  if (typeof v !== 'number' || !Number.isInteger(v) || v < 1)
    throw badInput(`${what} must be a whole number from 1.`);
  return v;
}

function oneOf(v: unknown, allowed: string[], what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  const value = rawText(v);
  if (!allowed.includes(value)) throw badInput(`${what} is one of ${allowed.join(', ')}.`);
  return value;
}

function view(d: RecordData): RecordData {
  return { ...d, __typename: 'SchoolSiteSubmission', staffNote: d.staffNote ?? '' };
}

function submissions(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_WEBSITE']);
  const type = oneOf(args.type, SUBMISSION_TYPES, 'type');
  const status = oneOf(args.status, SUBMISSION_STATUSES, 'status');
  const page = positive(args.page, 1, 'page');
  const limit = Math.min(positive(args.limit, DEFAULT_LIMIT, 'limit'), MAX_LIMIT);
  const all = ctx.app.records.list(SUBMISSIONS, { school: claims.school }).map((r) => r.data);
  const matching = all
    .filter((d) => (!type || d.type === type) && (!status || d.status === status))
    .sort((a, b) => rawText(b.createdAt).localeCompare(rawText(a.createdAt)));
  const start = (page - 1) * limit;
  return {
    __typename: 'SchoolSiteSubmissionPage',
    items: matching.slice(start, start + limit).map(view),
    total: matching.length,
    newCount: all.filter((d) => d.status === 'NEW').length,
    page,
    hasMore: start + limit < matching.length,
  };
}

function updateSubmission(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_WEBSITE']);
  const rec = ctx.app.records.get(SUBMISSIONS, rawText(args.id));
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Submission not found.');
  const patch: RecordData = {};
  const status = oneOf(args.status, SUBMISSION_STATUSES, 'status');
  if (status) patch.status = status;
  if (args.staffNote !== undefined && args.staffNote !== null) {
    if (typeof args.staffNote !== 'string') throw badInput('The note must be text.');
    if (args.staffNote.length > MAX_NOTE)
      throw badInput(`A note can be at most ${MAX_NOTE.toLocaleString('en')} characters.`);
    patch.staffNote = args.staffNote;
  }
  if (Object.keys(patch).length === 0) throw badInput('Give a status or a note.');
  return view(ctx.app.writer.update(rec, patch).data);
}

export const websiteInboxFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolSiteSubmissions: { type: 'SchoolSiteSubmissionPage', resolve: submissions },
  },
  mutation: {
    updateSchoolSiteSubmission: { type: 'SchoolSiteSubmission', resolve: updateSubmission },
  },
};

const FIELDS = [
  'name',
  'email',
  'phone',
  'subject',
  'message',
  'childFirstName',
  'childLastName',
  'childDob',
  'childSex',
  'classSought',
  'previousSchool',
];

/** A visitor's form as the public site would send it. */
export const websiteInboxControlRoutes: Record<string, (app: App, body: Args) => unknown> = {
  'POST /website/submission': (app, body) => {
    const school = app.records.get('schools', rawText(body.schoolId));
    if (!school || school.deleted) throw new Error('Give an existing schoolId.');
    const type = rawText(body.type);
    if (!SUBMISSION_TYPES.includes(type))
      throw new Error(`type is one of ${SUBMISSION_TYPES.join(', ')}.`);
    const fields: RecordData = { type, status: 'NEW', staffNote: '' };
    for (const key of FIELDS) fields[key] = typeof body[key] === 'string' ? body[key] : null;
    const saved = app.writer.create(SUBMISSIONS, school.id, fields);
    const createdAt = rawText(body.createdAt) || serverNow(app).toISOString();
    app.records.write(SUBMISSIONS, { ...saved.data, createdAt });
    return { id: saved.id };
  },
};
