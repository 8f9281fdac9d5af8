import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { personName } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { requireAuth } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { holdsPermission, requirePermission } from '../staff/staffPermission.js';
import { pdfOf, safeFileName, type PdfLine } from '../reports/terminalPdf.js';
import { finiteNumber, trimmedText } from '../platform/input.js';
import { actionsOfMonth, currentReportOf } from './healthReportMaking.js';
import { MONTH_NAMES } from '@tvh/common/dates/monthNames';

// What a final health report asks the school to do, and who may do what with it: the
// administrator changes, closes and reopens every action; the person an action is given to may
// close their own. Everyone signed in learns what they may see and how many actions they hold;
// the month's list and the report's PDF are for the readers of reports. Actions are set when a
// month's report is made final (healthReportMaking.ts) and never created from a screen.

type Args = Record<string, unknown>;
const ACTIONS = 'health_report_actions';
const READERS = ['VIEW_REPORTS', 'MANAGE_FINANCES'];
const STATUSES = ['OPEN', 'DONE', 'DROPPED'];
const MAX_TITLE = 200;
const MAX_OUTCOME = 2000;

const isAdmin = (claims: TokenClaims) => claims.role === 'admin';

function monthArg(value: unknown, what: 'year' | 'month'): number | null {
  if (value === undefined || value === null) return null;
  const ok =
    typeof value === 'number' &&
    Number.isInteger(value) &&
    (what === 'year' ? value >= 2000 && value <= 9999 : value >= 1 && value <= 12);
  if (!ok)
    throw badInput(
      what === 'year'
        ? 'The year must be a whole number from 2000.'
        : 'The month must be a whole number from 1 to 12.',
    );
  return value;
}

function ownerNameOf(ctx: RequestCtx, action: StoredRecord): string | null {
  const owner = trimmedText(action.data.ownerId);
  const rec = owner ? ctx.app.records.findById(owner) : null;
  const ours = rec && !rec.deleted && rec.school === action.school;
  return (ours && personName(rec.data)) || trimmedText(action.data.ownerName) || null;
}

function shaped(
  ctx: RequestCtx,
  claims: TokenClaims,
  rec: StoredRecord,
): RecordData & {
  status: string;
  canClose: boolean;
} {
  const d = rec.data;
  const status = STATUSES.includes(String(d.status)) ? String(d.status) : 'OPEN';
  const open = status === 'OPEN';
  const due = trimmedText(d.dueAt) ? new Date(trimmedText(d.dueAt)).getTime() : NaN;
  const mine = !!trimmedText(d.ownerId) && trimmedText(d.ownerId) === claims.sub;
  return {
    __typename: 'HealthReportAction',
    ...d,
    id: rec.id,
    carriedMonths: finiteNumber(d.carriedMonths) ?? 0,
    ownerName: ownerNameOf(ctx, rec),
    status,
    overdue: open && Number.isFinite(due) && due < serverNow(ctx.app).getTime(),
    mine,
    canEdit: isAdmin(claims) && open,
    canClose: open && (isAdmin(claims) || mine),
    canReopen: isAdmin(claims) && !open,
  };
}

function actionsOf(ctx: RequestCtx, school: string) {
  return ctx.app.records.list(ACTIONS, { school });
}

function actionOf(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  return ownRecord(ctx, claims.school, ACTIONS, id, 'Action');
}

function closedByName(ctx: RequestCtx, claims: TokenClaims) {
  if (isAdmin(claims)) return 'Admin';
  return personName(ctx.app.records.findById(claims.sub)?.data) || 'A staff member';
}

// ---- reads -------------------------------------------------------------------------------------

function myHealthReportAccess(_args: Args, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const myOpenActions = actionsOf(ctx, claims.school).filter(
    (a) => trimmedText(a.data.ownerId) === claims.sub && (a.data.status ?? 'OPEN') === 'OPEN',
  ).length;
  return {
    __typename: 'HealthReportAccess',
    isAdmin: isAdmin(claims),
    seesReport: holdsPermission(ctx, claims, ['VIEW_REPORTS']),
    seesFinance: holdsPermission(ctx, claims, ['MANAGE_FINANCES']),
    myOpenActions,
  };
}

function healthReportActions(args: Args, ctx: RequestCtx) {
  // Anyone may read the actions given to them; the month's whole list is for the readers.
  const claims = args.mine === true ? requireAuth(ctx) : requirePermission(ctx, READERS);
  const year = monthArg(args.year, 'year');
  const month = monthArg(args.month, 'month');
  const statuses = Array.isArray(args.status) ? args.status.map(String) : null;
  const monthActions = new Set(
    year !== null && month !== null
      ? actionsOfMonth(ctx.app, claims.school, { year, month }).map((a) => a.id)
      : [],
  );
  return (
    actionsOf(ctx, claims.school)
      .filter((a) => (args.mine === true ? trimmedText(a.data.ownerId) === claims.sub : true))
      // A month's list keeps the actions carried on from it, so its issues still show their action.
      .filter((a) => year === null || month === null || monthActions.has(a.id))
      .filter((a) => year === null || month !== null || Number(a.data.year) === year)
      .filter((a) => month === null || year !== null || Number(a.data.month) === month)
      .map((a) => shaped(ctx, claims, a))
      .filter((a) => !statuses || statuses.includes(a.status))
      .sort(
        (a, b) =>
          Number(b.year) - Number(a.year) ||
          Number(b.month) - Number(a.month) ||
          String(a.dueAt ?? '').localeCompare(String(b.dueAt ?? '')),
      )
  );
}

/** The school's staff who may be given an action, by name. */
function staffOf(ctx: RequestCtx, school: string) {
  return ['teachers', 'non_teaching_staff']
    .flatMap((store) => ctx.app.records.list(store, { school }))
    .filter((r) => personName(r.data) && trimmedText(r.data.status).toUpperCase() !== 'INACTIVE');
}

function healthReportPeople(_args: Args, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  if (!isAdmin(claims)) throw forbidden('Only the admin can give actions to people.');
  return staffOf(ctx, claims.school)
    .map((r) => ({ __typename: 'NamedRef', id: r.id, name: personName(r.data) }))
    .sort((a, b) => a.name.localeCompare(b.name));
}

// ---- changes -----------------------------------------------------------------------------------

function saveHealthReportAction(args: Args, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const input = args.input && typeof args.input === 'object' ? (args.input as Args) : {};
  const rec = actionOf(ctx, claims, input.id);
  if (!isAdmin(claims)) throw forbidden('Only the admin can change an action.');
  if ((rec.data.status ?? 'OPEN') !== 'OPEN') throw badInput('Reopen the action to change it.');
  const patch: RecordData = {};
  if (input.title !== undefined) {
    const title = trimmedText(input.title);
    if (!title) throw badInput('Say what is to be done.');
    if (title.length > MAX_TITLE)
      throw badInput(`What is to be done can be at most ${MAX_TITLE} characters.`);
    patch.title = title;
  }
  if (input.ownerId !== undefined) {
    // No one named leaves the action open to be given later; a name must be one of the staff.
    const owner = trimmedText(input.ownerId);
    const person = owner ? staffOf(ctx, claims.school).find((r) => r.id === owner) : null;
    if (owner && !person) throw badInput('Choose a member of staff to give the action to.');
    patch.ownerId = person?.id ?? null;
    patch.ownerName = person ? personName(person.data) : null;
  }
  if (input.dueAt !== undefined) {
    const at = typeof input.dueAt === 'string' ? new Date(input.dueAt) : null;
    if (!at || Number.isNaN(at.getTime())) throw badInput('Choose the date it is due.');
    patch.dueAt = at.toISOString();
  }
  return shaped(ctx, claims, ctx.app.writer.update(rec, patch));
}

function closeHealthReportAction(args: Args, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const rec = actionOf(ctx, claims, args.id);
  const before = shaped(ctx, claims, rec);
  if (!before.canClose) {
    if (before.status !== 'OPEN') throw badInput('This action is already closed.');
    throw forbidden('Only the admin and the person this action is given to can close it.');
  }
  const status = String(args.status);
  if (status !== 'DONE' && status !== 'DROPPED')
    throw badInput('Close an action as DONE or DROPPED.');
  const outcome = trimmedText(args.outcome);
  if (status === 'DROPPED' && !outcome) throw badInput('Say why the action is being dropped.');
  if (outcome.length > MAX_OUTCOME)
    throw badInput(`The note can be at most ${MAX_OUTCOME} characters.`);
  const saved = ctx.app.writer.update(rec, {
    status,
    outcome: outcome || null,
    closedAt: serverNow(ctx.app).toISOString(),
    closedByName: closedByName(ctx, claims),
  });
  return shaped(ctx, claims, saved);
}

function reopenHealthReportAction(args: Args, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const rec = actionOf(ctx, claims, args.id);
  if (!isAdmin(claims)) throw forbidden('Only the admin can reopen an action.');
  if ((rec.data.status ?? 'OPEN') === 'OPEN') throw badInput('This action is already open.');
  const saved = ctx.app.writer.update(rec, {
    status: 'OPEN',
    outcome: null,
    closedAt: null,
    closedByName: null,
  });
  return shaped(ctx, claims, saved);
}

// ---- the report as a PDF -----------------------------------------------------------------------

function reportLines(school: string, year: number, month: number, d: RecordData): PdfLine[] {
  const lines: PdfLine[] = [
    { text: 'School Health Report', size: 18 },
    { text: `${school} - ${MONTH_NAMES[month - 1]} ${year}`, size: 13 },
    { text: d.provisional === true ? 'Not final yet: the figures may still change.' : ' ' },
  ];
  const indicators = Array.isArray(d.indicators) ? (d.indicators as RecordData[]) : [];
  if (indicators.length) lines.push({ text: 'Indicators', size: 13 });
  for (const i of indicators) {
    const value = i.value === null || i.value === undefined ? 'Not measured' : String(i.value);
    const unit = i.unit === 'PERCENT' && value !== 'Not measured' ? '%' : '';
    lines.push({ text: `${trimmedText(i.label) || trimmedText(i.key)}: ${value}${unit}` });
  }
  const issues = Array.isArray(d.issues) ? (d.issues as RecordData[]) : [];
  lines.push({ text: 'What needs attention', size: 13 });
  if (!issues.length) lines.push({ text: 'Nothing crossed the line for an action.' });
  for (const issue of issues) {
    lines.push({ text: `${String(issue.rank ?? '')}. ${trimmedText(issue.title)}` });
    if (trimmedText(issue.suggestedAction))
      lines.push({ text: `   Action: ${trimmedText(issue.suggestedAction)}` });
  }
  return lines;
}

async function generateSchoolHealthReportPdf(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, READERS);
  const year = monthArg(args.year, 'year');
  const month = monthArg(args.month, 'month');
  if (year === null || month === null) throw badInput('Choose the month of the report.');
  // A month not final yet prints as it stands, as the screen shows it.
  const found = currentReportOf(ctx.app, claims.school, { year, month }, serverNow(ctx.app));
  if (!found) throw notFound('No report for this month.');
  const school = ctx.app.records.get('schools', claims.school);
  const name = trimmedText(school?.data.name) || 'School';
  return {
    __typename: 'PdfFile',
    base64: (
      await pdfOf('School Health Report', reportLines(name, year, month, found.data))
    ).toString('base64'),
    filename: safeFileName(
      'school-health-report',
      `${year}-${String(month).padStart(2, '0')}`,
    ).toLowerCase(),
  };
}

export const healthReportActionFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myHealthReportAccess: { type: 'HealthReportAccess', resolve: myHealthReportAccess },
    healthReportActions: { type: 'HealthReportAction', resolve: healthReportActions },
    healthReportPeople: { type: 'NamedRef', resolve: healthReportPeople },
  },
  mutation: {
    saveHealthReportAction: { type: 'HealthReportAction', resolve: saveHealthReportAction },
    closeHealthReportAction: { type: 'HealthReportAction', resolve: closeHealthReportAction },
    reopenHealthReportAction: { type: 'HealthReportAction', resolve: reopenHealthReportAction },
    generateSchoolHealthReportPdf: {
      type: 'PdfFile',
      resolve: generateSchoolHealthReportPdf,
    },
  },
};
