import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import { idOf } from '../platform/schoolRecords.js';
import { schoolToday } from '../platform/schoolClock.js';
import { trimmedText } from '../platform/input.js';
import { activeStudents, admin, DAY_MS, memberOf, own } from './engagementRecords.js';

// How engaged the school's students are: who used the app this week, by class, and who not.

type Input = Record<string, unknown>;

function daysBetween(from: string, to: string) {
  return Math.round((Date.parse(to) - Date.parse(from)) / DAY_MS);
}

function engagementOverview(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const section = idOf(args.classSectionId);
  if (section) own(ctx, school, 'class_sections', section, 'Class');
  const now = schoolToday(ctx.app, school);
  const sections = new Map(
    ctx.app.records.list('class_sections', { school }).map((s) => [s.id, s]),
  );
  const className = (id: string | null) => {
    const s = id ? sections.get(id) : null;
    if (!s) return 'No class';
    const klass = ctx.app.records.get('classes', idOf(s.data.class) ?? '');
    return `${trimmedText(klass?.data.name)} ${trimmedText(s.data.section)}`.trim() || 'Class';
  };
  const students = activeStudents(ctx, school).filter(
    (s) => !section || idOf(s.data.class) === section,
  );
  const rows = students.map((s) => {
    const m = memberOf(ctx, school, s.id)?.data ?? {};
    const last = typeof m.lastActiveDay === 'string' ? m.lastActiveDay : null;
    const inactive = last ? daysBetween(last, now) : null;
    return { s, m, last, inactive, active: inactive !== null && inactive < 7 };
  });
  const bySection = new Map<string, typeof rows>();
  for (const r of rows) {
    const key = idOf(r.s.data.class) ?? '';
    bySection.set(key, [...(bySection.get(key) ?? []), r]);
  }
  const disengaged = rows
    .filter((r) => !r.active)
    .sort(
      (a, b) => (b.inactive ?? Number.MAX_SAFE_INTEGER) - (a.inactive ?? Number.MAX_SAFE_INTEGER),
    );
  return {
    __typename: 'EngagementOverview',
    day: now,
    totalStudents: rows.length,
    activeThisWeek: rows.filter((r) => r.active).length,
    classes: [...bySection].map(([id, rs]) => ({
      __typename: 'EngagementClass',
      classSectionId: id || null,
      name: className(id || null),
      students: rs.length,
      activeThisWeek: rs.filter((r) => r.active).length,
      averageXp: Math.round(rs.reduce((sum, r) => sum + (Number(r.m.xp) || 0), 0) / rs.length),
    })),
    disengaged: disengaged.slice(0, 20).map((r) => ({
      __typename: 'DisengagedStudent',
      studentId: r.s.id,
      name: `${trimmedText(r.s.data.firstName)} ${trimmedText(r.s.data.lastName)}`.trim(),
      className: className(idOf(r.s.data.class)),
      lastActiveDay: r.last,
      daysInactive: r.inactive,
      level: Number(r.m.level) || 1,
      lostStreak: r.m.lostStreak === true,
    })),
    disengagedCount: disengaged.length,
  };
}

function studentLastActive(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  return activeStudents(ctx, school).map((s) => ({
    __typename: 'StudentLastActive',
    studentId: s.id,
    lastActiveDay: (memberOf(ctx, school, s.id)?.data.lastActiveDay as string | undefined) ?? null,
  }));
}

export const engagementOverviewFields: {
  query: RootFields<RequestCtx>;
} = {
  query: {
    engagementOverview: { type: 'EngagementOverview', resolve: engagementOverview },
    studentLastActive: { type: 'StudentLastActive', resolve: studentLastActive },
  },
};
