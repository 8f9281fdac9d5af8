// Staff duties whose day falls inside the chosen period.
import {
  best,
  capitalizeWords,
  chart,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  labelCounts,
  LOCAL_COPY_NOTE,
  notDeleted,
  percentOf,
  rankedBy,
  selectOne,
  selectRows,
  staffRoute,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface LabelRow {
  label: unknown;
  count: unknown;
}

interface StaffRow {
  staffId: string;
  staffType: unknown;
  firstName: unknown;
  lastName: unknown;
  duties: unknown;
  done: unknown;
  missed: unknown;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const STATUS = `UPPER(COALESCE(d.status, 'SCHEDULED'))`;

export async function loadDuties(context: AnalyticsContext): Promise<AnalyticsSection> {
  const period = dateFilter(context, 'd.date');
  const duties = `FROM staff_duties d WHERE d.school_id = ? AND ${notDeleted('d')}${period.sql}`;
  const params = [context.schoolId, ...period.params];

  const [byStatus, byKind, totals, byStaff] = await Promise.all([
    selectRows<LabelRow>(
      context,
      `SELECT ${STATUS} AS label, COUNT(*) AS count ${duties}
       GROUP BY label ORDER BY count DESC, label`,
      params,
    ),
    selectRows<LabelRow>(
      context,
      `SELECT CASE WHEN COALESCE(TRIM(d.duty_type), '') = '' THEN 'GENERAL'
           ELSE UPPER(TRIM(d.duty_type)) END AS label, COUNT(*) AS count ${duties}
       GROUP BY label ORDER BY count DESC, label`,
      params,
    ),
    selectOne<{ late: unknown; verified: unknown; disputed: unknown }>(
      context,
      `SELECT SUM(CASE WHEN d.late = 1 THEN 1 ELSE 0 END) AS late,
         SUM(CASE WHEN UPPER(COALESCE(d.review_verdict, '')) = 'VERIFIED' THEN 1 ELSE 0 END)
           AS verified,
         SUM(CASE WHEN UPPER(COALESCE(d.review_verdict, '')) = 'DISPUTED' THEN 1 ELSE 0 END)
           AS disputed
       ${duties}`,
      params,
    ),
    selectRows<StaffRow>(
      context,
      `SELECT d.staff_id AS staffId, st.staff_type AS staffType, st.first_name AS firstName,
         st.last_name AS lastName, COUNT(*) AS duties,
         SUM(CASE WHEN ${STATUS} = 'COMPLETED' THEN 1 ELSE 0 END) AS done,
         SUM(CASE WHEN ${STATUS} = 'MISSED' THEN 1 ELSE 0 END) AS missed
       FROM staff_duties d JOIN staff st ON st.id = d.staff_id AND ${notDeleted('st')}
       WHERE d.school_id = ? AND ${notDeleted('d')}${period.sql}
       GROUP BY d.staff_id ORDER BY duties DESC, st.last_name, st.first_name`,
      params,
    ),
  ]);

  const statusCount = (status: string) =>
    byStatus.filter((s) => s.label === status).reduce((n, s) => n + toNumber(s.count), 0);
  const assigned = byStatus.reduce((n, s) => n + toNumber(s.count), 0);
  const completed = statusCount('COMPLETED');
  const missed = statusCount('MISSED');
  const late = toNumber(totals.late);
  const disputed = toNumber(totals.disputed);
  const staff = byStaff.map((s) => ({
    ...s,
    name: capitalizeWords(`${text(s.firstName)} ${text(s.lastName)}`),
    to: staffRoute(s.staffId, s.staffType),
  }));
  const mostDone = rankedBy(staff, (s) => toNumber(s.done))[0];
  const mostMissed = rankedBy(staff, (s) => toNumber(s.missed))[0];

  return finalizeSection({
    key: 'duties',
    title: 'Staff duties',
    note: LOCAL_COPY_NOTE,
    route: '/admin/staff/duties',
    routeLabel: 'Open duties',
    tiles: [
      tile('Duties assigned', formatCount(assigned), { detail: 'staff' }),
      tile('Completed', formatCount(completed), {
        ...(assigned > 0 && {
          hint: `${formatPercent(percentOf(completed, assigned))} of duties`,
        }),
      }),
      tile('Missed', formatCount(missed), { ...(missed > 0 && { tone: 'red' }) }),
      tile('Started late', formatCount(late), { ...(late > 0 && { tone: 'amber' }) }),
      tile('Signed off', formatCount(totals.verified)),
      tile('Disputed at sign-off', formatCount(disputed), {
        ...(disputed > 0 && { tone: 'amber' }),
      }),
      tile('Cancelled', formatCount(statusCount('CANCELLED'))),
      tile('Staff on duty', formatCount(staff.length), { detail: 'staff' }),
    ],
    bests: [
      !!mostDone &&
        toNumber(mostDone.done) > 0 &&
        best('Most duties completed', mostDone.name, `${formatCount(mostDone.done)} duties`, {
          to: mostDone.to,
        }),
      !!mostMissed &&
        toNumber(mostMissed.missed) > 0 &&
        worst('Most duties missed', mostMissed.name, `${formatCount(mostMissed.missed)} missed`, {
          to: mostMissed.to,
        }),
    ],
    charts: [
      chart('doughnut', 'Duties by outcome', labelCounts(byStatus)),
      chart('bar', 'Duties by kind', labelCounts(byKind), 'Duties'),
    ],
    details: {
      staff: detailTable(
        'Duties by staff member',
        [
          { key: 'name', label: 'Staff member' },
          { key: 'assigned', label: 'Assigned', align: 'right' },
          { key: 'completed', label: 'Completed', align: 'right' },
          { key: 'missed', label: 'Missed', align: 'right' },
        ],
        staff.map((s) => ({
          name: s.name,
          assigned: formatCount(s.duties),
          completed: formatCount(s.done),
          missed: formatCount(s.missed),
          to: s.to,
        })),
      ),
    },
  });
}
