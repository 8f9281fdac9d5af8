import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { currentTermId } from '../students/studentPage.js';
import { trimmedText } from '../platform/input.js';

// The administrator's side of the student app's engagement programme: challenges, statements
// for Fact or Fiction, double-XP events, badges, prizes and their requests. Kept on the server
// only, per school; what students earn is seeded by test control as their app would record it.

type Input = Record<string, unknown>;

const ACTIONS = [
  'BOOK_COMPLETED',
  'READ_ALONG_COMPLETED',
  'CONTENT_VIEWED',
  'WORD_LOOKUP',
  'SELF_QUIZ_SUBMITTED',
  'ASSIGNMENT_SUBMITTED',
  'WORD_OF_THE_DAY',
  'QUIZ_RUSH',
  'FLASHCARDS',
  'WORD_SCRAMBLE',
  'FACT_OR_FICTION',
  'BOSS_BATTLE',
  'DAILY_PUZZLE',
];
const MULTIPLIERS = [1.5, 2, 3];
const MAX_EVENT_DAYS = 31;
const DAY_MS = 86_400_000;
const DAY = /^\d{4}-\d{2}-\d{2}$/;

export const BADGE_METRICS = [
  ['books', 'Books finished'],
  ['quizzes', 'Self-quizzes taken'],
  ['streak', 'Days in a row'],
  ['xp', 'XP earned'],
  ['challenges', 'Challenges finished'],
] as const;
export const BADGE_ICONS = [
  'star-circle',
  'trophy',
  'medal',
  'ribbon',
  'crown',
  'rocket-launch',
  'book-open-variant',
  'lightbulb-on',
  'heart',
  'flag-checkered',
  'school',
  'calendar-check',
];
const BUILT_IN_BADGES = [
  ['first-book', 'First book', 'Finished a first Learning Centre book.', 'book-open-variant'],
  ['week-streak', 'Seven-day streak', 'Used the app seven days in a row.', 'calendar-check'],
  ['quiz-whiz', 'Quiz whiz', 'Got a self-quiz all right.', 'lightbulb-on'],
  ['challenger', 'Challenger', 'Finished a school challenge.', 'flag-checkered'],
] as const;

/** What students did in their app, one record per activity (or run of the same one). */
export const STUDENT_ACTIVITIES = 'student_activities';

const STORES = {
  challenges: 'school_challenges',
  facts: 'school_facts',
  events: 'xp_events',
  badges: 'school_badges',
  prizes: 'shop_prizes',
  requests: 'prize_requests',
  members: 'engagement_members',
  badgeLinks: 'badge_award_links',
  activities: STUDENT_ACTIVITIES,
};

function admin(ctx: RequestCtx, args: Input) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  return claims.school;
}

function limited(value: unknown, max: number, what: string, required = false): string {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  if (required && !t) throw badInput(`Enter ${what.toLowerCase()}.`);
  return t;
}

function whole(value: unknown, min: number, max: number, what: string): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max)
    throw badInput(`${what} must be a whole number from ${min} to ${max}.`);
  return value;
}

function day(value: unknown, what: string): string {
  const t = trimmedText(value);
  if (!DAY.test(t) || !Number.isFinite(Date.parse(`${t}T00:00:00Z`)))
    throw badInput(`${what} must be a day (YYYY-MM-DD).`);
  return t;
}

function span(input: Input, maxDays?: number) {
  const startDay = day(input.startDay, 'The start');
  const endDay = day(input.endDay, 'The end');
  if (endDay < startDay) throw badInput('The end cannot come before the start.');
  const days = (Date.parse(endDay) - Date.parse(startDay)) / DAY_MS + 1;
  if (maxDays && days > maxDays) throw badInput(`An event can last at most ${maxDays} days.`);
  return { startDay, endDay };
}

function actionsOf(value: unknown): string[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value) || value.some((a) => !ACTIONS.includes(a as string)))
    throw badInput(`Activities must be among ${ACTIONS.join(', ')}.`);
  return [...new Set(value as string[])];
}

const schoolRecord = (ctx: RequestCtx | { app: App }, school: string) => {
  const rec = ctx.app.records.get('schools', school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
};

/** The houses on the school record, each with the id it is known by. */
export function housesOf(rec: StoredRecord): RecordData[] {
  const houses = Array.isArray(rec.data.houses) ? rec.data.houses : [];
  return houses
    .filter((h): h is RecordData => !!h && typeof h === 'object' && !Array.isArray(h))
    .map((h, i) => ({
      ...h,
      id: trimmedText(h.id) || trimmedText(h._id) || `${rec.id}-house-${i + 1}`,
    }));
}

const own = (ctx: RequestCtx, school: string, store: string, id: unknown, what: string) =>
  ownRecord(ctx, school, store, id, what);

const list = (ctx: RequestCtx | { app: App }, school: string, store: string) =>
  ctx.app.records.list(store, { school }).map((r) => r.data);

// ---- challenges ---------------------------------------------------------------------------------

function challengeFields(ctx: RequestCtx, school: string, input: Input): RecordData {
  const metric = trimmedText(input.metric) || 'COUNT';
  if (metric !== 'COUNT' && metric !== 'XP') throw badInput('The goal is COUNT or XP.');
  const action = metric === 'COUNT' ? trimmedText(input.action) : null;
  if (metric === 'COUNT' && !ACTIONS.includes(action ?? ''))
    throw badInput('Choose the activity to count.');
  const audience = (input.audience ?? {}) as Input;
  const type = trimmedText(audience.type) || 'SCHOOL';
  if (!['SCHOOL', 'CLASS', 'HOUSE'].includes(type)) throw badInput('Choose who it is for.');
  const classSections =
    type === 'CLASS'
      ? (Array.isArray(audience.classSections) ? audience.classSections : []).map(
          (id) => own(ctx, school, 'class_sections', idOf(id), 'Class').id,
        )
      : [];
  const houseIds = new Set(housesOf(schoolRecord(ctx, school)).map((h) => h.id));
  const houses =
    type === 'HOUSE'
      ? (Array.isArray(audience.houses) ? audience.houses : []).map((h) => {
          if (!houseIds.has(trimmedText(h))) throw notFound('House not found.');
          return trimmedText(h);
        })
      : [];
  if (type !== 'SCHOOL' && classSections.length + houses.length === 0)
    throw badInput('Choose at least one class or house.');
  const mode = trimmedText(input.mode) || 'INDIVIDUAL';
  if (mode !== 'INDIVIDUAL' && mode !== 'TEAM') throw badInput('The mode is INDIVIDUAL or TEAM.');
  return {
    title: limited(input.title, 80, 'The title', true),
    description: limited(input.description, 400, 'The description') || null,
    metric,
    action,
    target: whole(input.target, 1, 1000, 'The target'),
    reward: whole(input.reward, 1, 200, 'The reward'),
    ...span(input),
    audience: { type, classSections, houses },
    isPublished: input.isPublished !== false,
    mode,
  };
}

// What a challenge's audience did in its days, from the activities the students' app recorded.
// A student finishes an individual challenge by reaching the target alone; a team (each chosen
// class or house, or the whole school) by reaching it together, and then every member of the
// team who took part is paid.

/** Each student's progress toward the challenge between its first and last day. */
function progressOf(app: App, school: string, c: RecordData): Map<string, number> {
  const from = String(c.startDay);
  const to = String(c.endDay);
  const progress = new Map<string, number>();
  for (const a of app.records.list(STORES.activities, { school })) {
    const day = String(a.data.day ?? '');
    if (day < from || day > to) continue;
    const gain =
      c.metric === 'XP'
        ? Number(a.data.xp) || 0
        : a.data.action === c.action
          ? Number(a.data.count) || 0
          : 0;
    const student = idOf(a.data.student) ?? '';
    if (gain) progress.set(student, (progress.get(student) ?? 0) + gain);
  }
  return progress;
}

/** The challenge's teams as lists of student ids (one team per student when individual). */
function teamsOf(app: App, school: string, c: RecordData): string[][] {
  const audience = (c.audience ?? {}) as Input;
  const students = activeStudents({ app }, school);
  const houseName = new Map(
    housesOf(schoolRecord({ app }, school)).map((h) => [h.id, trimmedText(h.name).toLowerCase()]),
  );
  const ids = (list: unknown) => (Array.isArray(list) ? list.map(String) : []);
  const groups: string[][] =
    audience.type === 'CLASS'
      ? ids(audience.classSections).map((section) =>
          students.filter((s) => idOf(s.data.class) === section).map((s) => s.id),
        )
      : audience.type === 'HOUSE'
        ? ids(audience.houses).map((house) =>
            students
              .filter((s) => {
                const name = houseName.get(house);
                return !!name && trimmedText(s.data.house).toLowerCase() === name;
              })
              .map((s) => s.id),
          )
        : [students.map((s) => s.id)];
  return c.mode === 'TEAM' ? groups : [...new Set(groups.flat())].map((id) => [id]);
}

export function challengeOut(app: App, school: string, d: RecordData) {
  const progress = progressOf(app, school, d);
  const target = Number(d.target) || 0;
  const done = teamsOf(app, school, d).filter(
    (team) => target > 0 && team.reduce((sum, id) => sum + (progress.get(id) ?? 0), 0) >= target,
  );
  return {
    __typename: 'SchoolChallenge',
    ...d,
    completions: done.flat().filter((id) => (progress.get(id) ?? 0) > 0).length,
    teamsCompleted: d.mode === 'TEAM' ? done.length : 0,
  };
}

// ---- facts -----------------------------------------------------------------------------------

function factFields(input: Input): RecordData {
  if (typeof input.isTrue !== 'boolean') throw badInput('Say whether the statement is a fact.');
  const level = input.level ?? null;
  if (level !== null) whole(level, 0, 4, 'The level');
  return {
    statement: limited(input.statement, 200, 'The statement', true),
    isTrue: input.isTrue,
    explanation: limited(input.explanation, 300, 'The explanation') || null,
    level: level as number | null,
    isPublic: input.isPublic !== false,
  };
}

// ---- double-XP events ------------------------------------------------------------------------

function eventFields(input: Input): RecordData {
  if (!MULTIPLIERS.includes(input.multiplier as number))
    throw badInput('The multiplier is 1.5, 2 or 3.');
  return {
    title: limited(input.title, 60, 'The name', true),
    multiplier: input.multiplier as number,
    actions: actionsOf(input.actions),
    ...span(input, MAX_EVENT_DAYS),
  };
}

// ---- badges ------------------------------------------------------------------------------------

function studentAward(ctx: RequestCtx, school: string, value: unknown): string | null {
  const id = idOf(value);
  if (!id) return null;
  const award = own(ctx, school, 'awards', id, 'Award');
  if (!(Array.isArray(award.data.applicableTo) && award.data.applicableTo.includes('STUDENT')))
    throw badInput('A badge can only give a student award.');
  return award.id;
}

function badgeFields(ctx: RequestCtx, school: string, input: Input): RecordData {
  const metric = trimmedText(input.metric);
  if (!BADGE_METRICS.some(([key]) => key === metric)) throw badInput('Choose what earns it.');
  const icon = trimmedText(input.icon) || 'star-circle';
  if (!BADGE_ICONS.includes(icon)) throw badInput('Choose one of the icons.');
  return {
    title: limited(input.title, 40, 'The name', true),
    description: limited(input.description, 120, 'The description') || null,
    icon,
    metric,
    target: whole(input.target, 1, 10000, 'The target'),
    award: studentAward(ctx, school, input.award),
  };
}

function badgeSetup(ctx: RequestCtx, school: string) {
  const links = new Map(
    list(ctx, school, STORES.badgeLinks).map((l) => [trimmedText(l.badgeKey), idOf(l.award)]),
  );
  return {
    __typename: 'BadgeSetup',
    builtIn: BUILT_IN_BADGES.map(([key, title, description, icon]) => ({
      __typename: 'BuiltInBadge',
      key,
      title,
      description,
      icon,
      award: links.get(key) ?? null,
    })),
    schoolBadges: list(ctx, school, STORES.badges).map((b) => ({
      __typename: 'SchoolBadge',
      ...b,
    })),
    metrics: BADGE_METRICS.map(([key, label]) => ({ __typename: 'BadgeMetric', key, label })),
    icons: BADGE_ICONS,
  };
}

// ---- prizes ------------------------------------------------------------------------------------

function prizeFields(input: Input): RecordData {
  const stock = input.stock ?? null;
  return {
    title: limited(input.title, 60, 'The name', true),
    description: limited(input.description, 200, 'The description') || null,
    cost: whole(input.cost, 1, 100000, 'The cost'),
    stock: stock === null ? null : whole(stock, 0, 1000000, 'The number to give'),
    maxPerStudent: whole(input.maxPerStudent, 1, 100, 'The most one student can get'),
    isActive: input.isActive !== false,
  };
}

function prizeOut(ctx: RequestCtx, school: string, d: RecordData) {
  const requests = list(ctx, school, STORES.requests).filter((r) => idOf(r.prize) === d.id);
  return {
    __typename: 'ShopPrize',
    ...d,
    pending: requests.filter((r) => r.status === 'PENDING').length,
    fulfilled: requests.filter((r) => r.status === 'FULFILLED').length,
  };
}

function requestOut(ctx: RequestCtx | { app: App }, d: RecordData) {
  const student = ctx.app.records.get('students', idOf(d.student) ?? '');
  const name = student
    ? `${trimmedText(student.data.firstName)} ${trimmedText(student.data.lastName)}`.trim()
    : '';
  return {
    __typename: 'PrizeRequest',
    ...d,
    prizeId: idOf(d.prize),
    studentId: idOf(d.student),
    studentName: name || 'A student',
  };
}

function handleRequest(ctx: RequestCtx, args: Input, status: 'FULFILLED' | 'CANCELLED') {
  const school = admin(ctx, args);
  const rec = own(ctx, school, STORES.requests, args.id, 'Request');
  if (rec.data.status !== 'PENDING') throw badInput('This request has already been handled.');
  const saved = ctx.app.writer.update(rec, {
    status,
    note: limited(args.note, 200, 'The note') || null,
    handledAt: serverNow(ctx.app).toISOString(),
  });
  if (status === 'CANCELLED') {
    // The coins go back to the student who paid them.
    const member = memberOf(ctx, school, idOf(rec.data.student) ?? '');
    if (member)
      ctx.app.writer.update(member, {
        coins: (Number(member.data.coins) || 0) + (Number(rec.data.cost) || 0),
      });
  }
  return requestOut(ctx, saved.data);
}

// ---- members: XP, last active, houses ----------------------------------------------------------

function memberOf(ctx: RequestCtx | { app: App }, school: string, student: string) {
  return (
    ctx.app.records
      .list(STORES.members, { school })
      .find((m) => idOf(m.data.student) === student) ?? null
  );
}

const activeStudents = (ctx: RequestCtx | { app: App }, school: string) =>
  ctx.app.records
    .list('students', { school })
    .filter((s) => s.data.isActive !== false && (s.data.status ?? 'ACTIVE') === 'ACTIVE');

function daysBetween(from: string, to: string) {
  return Math.round((Date.parse(to) - Date.parse(from)) / DAY_MS);
}

/**
 * This term's house points of the school: those given while the term the school's session
 * counts as current was current (a school without a session keeps every point in one term).
 */
function termPoints(ctx: RequestCtx, school: string) {
  const term = currentTermId(ctx.app, school);
  return ctx.app.records
    .list('house_point_awards', { school })
    .map((r) => r.data)
    .filter((p) => (idOf(p.term) ?? null) === term);
}

// Read with the houses by everyone who reads them (the student form too).
function houseStandings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, args.schoolId);
  const school = claims.school;
  const houses = housesOf(schoolRecord(ctx, school));
  const xp = new Map(
    ctx.app.records
      .list(STORES.members, { school })
      .map((m) => [idOf(m.data.student) ?? '', Number(m.data.xp) || 0]),
  );
  const points = termPoints(ctx, school);
  const rows = houses.map((h) => {
    const name = trimmedText(h.name).toLowerCase();
    const members = activeStudents(ctx, school).filter(
      (s) => trimmedText(s.data.house).toLowerCase() === name && name,
    );
    const memberXp = members.reduce((sum, s) => sum + (xp.get(s.id) ?? 0), 0);
    const housePoints = points
      .filter((p) => p.house === h.id)
      .reduce((sum, p) => sum + (Number(p.amount) || 0), 0);
    return {
      __typename: 'HouseStanding',
      id: h.id,
      name: trimmedText(h.name),
      memberCount: members.length,
      memberXp,
      housePoints,
      total: memberXp + housePoints,
    };
  });
  return rows
    .sort((a, b) => b.total - a.total || a.name.localeCompare(b.name))
    .map((r, i) => ({ ...r, rank: i + 1 }));
}

function housePointEntries(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  if (!housesOf(schoolRecord(ctx, school)).some((h) => h.id === args.houseId))
    throw notFound('House not found.');
  return termPoints(ctx, school)
    .filter((p) => p.house === args.houseId)
    .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
    .map((p) => ({
      __typename: 'HousePointEntry',
      id: p.id,
      amount: p.amount,
      reason: p.reason ?? null,
      source: p.source ?? 'MANUAL',
      createdAt: p.createdAt,
    }));
}

function createSchoolHouse(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const input = (args.input ?? {}) as Input;
  const name = limited(input.name, 40, 'The name', true);
  const rec = schoolRecord(ctx, school);
  const houses = housesOf(rec);
  if (houses.some((h) => trimmedText(h.name).toLowerCase() === name.toLowerCase()))
    throw badInput('A house with this name already exists.');
  const color = trimmedText(input.color) || '#4ac098';
  if (!/^#[0-9a-fA-F]{6}$/.test(color)) throw badInput('The colour is a #rrggbb value.');
  const id = `${school}-house-${Date.now().toString(36)}-${houses.length + 1}`;
  const motto = limited(input.motto, 120, 'The motto') || null;
  // Every house keeps the id it is known by now, so removing one never renames another.
  ctx.app.writer.update(rec, { houses: [...houses, { id, name, color, motto }] });
  ctx.app.writer.notify(school, ['school', 'schools']);
  return { __typename: 'SchoolHouse', id };
}

function deleteSchoolHouse(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const rec = schoolRecord(ctx, school);
  const houses = housesOf(rec);
  if (!houses.some((h) => h.id === args.id)) throw notFound('House not found.');
  ctx.app.writer.update(rec, { houses: houses.filter((h) => h.id !== args.id) });
  ctx.app.writer.notify(school, ['school', 'schools']);
  return { __typename: 'SchoolHouse', id: args.id };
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

// ---- the generic list operations -----------------------------------------------------------------

function crud(
  store: string,
  what: string,
  fields: (ctx: RequestCtx, school: string, input: Input) => RecordData,
  out: (ctx: RequestCtx, school: string, d: RecordData) => unknown,
) {
  return {
    list: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      return list(ctx, school, store)
        .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
        .map((d) => out(ctx, school, d));
    },
    create: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      const saved = ctx.app.writer.create(
        store,
        school,
        fields(ctx, school, (args.input ?? {}) as Input),
      );
      return out(ctx, school, saved.data);
    },
    update: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      const rec = own(ctx, school, store, args.id, what);
      const saved = ctx.app.writer.update(rec, fields(ctx, school, (args.input ?? {}) as Input));
      return out(ctx, school, saved.data);
    },
    remove: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      ctx.app.writer.remove(own(ctx, school, store, args.id, what));
      return { __typename: 'Removed', id: args.id };
    },
  };
}

const challenges = crud(STORES.challenges, 'Challenge', challengeFields, (c, school, d) =>
  challengeOut(c.app, school, d),
);
const facts = crud(
  STORES.facts,
  'Statement',
  (_c, _s, input) => factFields(input),
  (_c, _s, d) => ({ __typename: 'SchoolFact', isPublished: true, ...d }),
);
const events = crud(
  STORES.events,
  'Event',
  (_c, _s, input) => eventFields(input),
  (_c, _s, d) => ({ __typename: 'XpEvent', ...d }),
);
const badges = crud(STORES.badges, 'Badge', badgeFields, (_c, _s, d) => ({
  __typename: 'SchoolBadge',
  id: d.id,
}));
const prizes = crud(STORES.prizes, 'Prize', (_c, _s, input) => prizeFields(input), prizeOut);

function setSchoolFactPublished(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const rec = own(ctx, school, STORES.facts, args.id, 'Statement');
  if (typeof args.isPublished !== 'boolean') throw badInput('isPublished is true or false.');
  const patch: RecordData = { isPublished: args.isPublished };
  if (typeof args.isPublic === 'boolean') patch.isPublic = args.isPublic;
  return { __typename: 'SchoolFact', ...ctx.app.writer.update(rec, patch).data };
}

function setBadgeAward(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const key = trimmedText(args.badgeKey);
  if (!BUILT_IN_BADGES.some(([k]) => k === key)) throw notFound('Badge not found.');
  const award = studentAward(ctx, school, args.awardId);
  const link = ctx.app.records
    .list(STORES.badgeLinks, { school })
    .find((l) => l.data.badgeKey === key);
  if (link) ctx.app.writer.update(link, { award });
  else ctx.app.writer.create(STORES.badgeLinks, school, { badgeKey: key, award });
  return badgeSetup(ctx, school);
}

function prizeRequests(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const status = trimmedText(args.status);
  return list(ctx, school, STORES.requests)
    .filter((r) => !status || r.status === status)
    .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
    .map((r) => requestOut(ctx, r));
}

export const engagementFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolChallenges: { type: 'SchoolChallenge', resolve: challenges.list },
    houseStandings: { type: 'HouseStanding', resolve: houseStandings },
    housePointEntries: { type: 'HousePointEntry', resolve: housePointEntries },
    engagementOverview: { type: 'EngagementOverview', resolve: engagementOverview },
    studentLastActive: { type: 'StudentLastActive', resolve: studentLastActive },
    schoolFacts: { type: 'SchoolFact', resolve: facts.list },
    xpEvents: { type: 'XpEvent', resolve: events.list },
    badgeSetup: { type: 'BadgeSetup', resolve: (args, ctx) => badgeSetup(ctx, admin(ctx, args)) },
    shopPrizes: { type: 'ShopPrize', resolve: prizes.list },
    prizeRequests: { type: 'PrizeRequest', resolve: prizeRequests },
  },
  mutation: {
    createSchoolChallenge: { type: 'SchoolChallenge', resolve: challenges.create },
    updateSchoolChallenge: { type: 'SchoolChallenge', resolve: challenges.update },
    deleteSchoolChallenge: { type: 'Removed', resolve: challenges.remove },
    createSchoolHouse: { type: 'SchoolHouse', resolve: createSchoolHouse },
    deleteSchoolHouse: { type: 'SchoolHouse', resolve: deleteSchoolHouse },
    createSchoolFact: { type: 'SchoolFact', resolve: facts.create },
    updateSchoolFact: { type: 'SchoolFact', resolve: facts.update },
    deleteSchoolFact: { type: 'Removed', resolve: facts.remove },
    setSchoolFactPublished: { type: 'SchoolFact', resolve: setSchoolFactPublished },
    createXpEvent: { type: 'XpEvent', resolve: events.create },
    updateXpEvent: { type: 'XpEvent', resolve: events.update },
    deleteXpEvent: { type: 'Removed', resolve: events.remove },
    createSchoolBadge: { type: 'SchoolBadge', resolve: badges.create },
    updateSchoolBadge: { type: 'SchoolBadge', resolve: badges.update },
    deleteSchoolBadge: { type: 'Removed', resolve: badges.remove },
    setBadgeAward: { type: 'BadgeSetup', resolve: setBadgeAward },
    createShopPrize: { type: 'ShopPrize', resolve: prizes.create },
    updateShopPrize: { type: 'ShopPrize', resolve: prizes.update },
    deleteShopPrize: { type: 'Removed', resolve: prizes.remove },
    fulfilPrizeRequest: {
      type: 'PrizeRequest',
      resolve: (a, c) => handleRequest(c, a, 'FULFILLED'),
    },
    cancelPrizeRequest: {
      type: 'PrizeRequest',
      resolve: (a, c) => handleRequest(c, a, 'CANCELLED'),
    },
  },
};

/** What the students' app records, as test control says it happened. */
export const engagementControlRoutes: Record<string, (app: App, body: Input) => unknown> = {
  'POST /engagement/member': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const fields: RecordData = { student: student.id };
    if (body.xp !== undefined) fields.xp = Number(body.xp) || 0;
    if (body.coins !== undefined) fields.coins = Number(body.coins) || 0;
    if (body.level !== undefined) fields.level = Number(body.level) || 1;
    if (body.lostStreak !== undefined) fields.lostStreak = body.lostStreak === true;
    if (body.lastActiveDay !== undefined)
      fields.lastActiveDay = body.lastActiveDay === null ? null : trimmedText(body.lastActiveDay);
    const member = memberOf({ app }, student.school, student.id);
    const saved = member
      ? app.writer.update(member, fields)
      : app.writer.create(STORES.members, student.school, fields);
    return { member: saved.data };
  },
  // One thing a student did in the app (an activity of the challenge list), on a day, with the
  // points it earned; `count` says how many times when more than once.
  'POST /engagement/activity': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const action = trimmedText(body.action);
    if (!ACTIONS.includes(action)) throw new Error(`action is one of ${ACTIONS.join(', ')}.`);
    const day = body.day === undefined ? schoolToday(app, student.school) : trimmedText(body.day);
    if (!DAY.test(day)) throw new Error('day is a day (YYYY-MM-DD).');
    const count = body.count === undefined ? 1 : Number(body.count);
    const xp = body.xp === undefined ? 0 : Number(body.xp);
    if (!Number.isInteger(count) || count < 1) throw new Error('count is a whole number from 1.');
    if (!Number.isInteger(xp) || xp < 0) throw new Error('xp is a whole number from 0.');
    const saved = app.writer.create(STORES.activities, student.school, {
      student: student.id,
      action,
      day,
      count,
      xp,
    });
    return { activity: saved.data };
  },
  // A self-quiz a student took in the app, which the class's teacher then reads.
  'POST /engagement/self-quiz': (app, body) => {
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!student || student.deleted || !student.school)
      throw new Error('Give an existing studentId.');
    const total = Number(body.totalQuestions);
    const score = Number(body.score);
    if (!Number.isInteger(total) || total < 1) throw new Error('totalQuestions is 1 or more.');
    if (!Number.isInteger(score) || score < 0 || score > total)
      throw new Error('score is a whole number from 0 to totalQuestions.');
    const saved = app.writer.create('self_quiz_attempts', student.school, {
      student: student.id,
      classSection: idOf(student.data.class),
      subject: trimmedText(body.subject) || null,
      term: trimmedText(body.term) || null,
      weekNumber: body.weekNumber === undefined ? null : Number(body.weekNumber),
      source: 'MANUAL',
      status: 'COMPLETED',
      score,
      totalQuestions: total,
      questions: [],
      completedAt:
        typeof body.completedAt === 'string' ? body.completedAt : serverNow(app).toISOString(),
    });
    return { attempt: saved.data };
  },
  'POST /engagement/prize-request': (app, body) => {
    const prize = app.records.get(STORES.prizes, trimmedText(body.prizeId));
    const student = app.records.get('students', trimmedText(body.studentId));
    if (!prize || prize.deleted || !student || student.school !== prize.school)
      throw new Error('Give an existing prizeId and a studentId of its school.');
    const saved = app.writer.create(STORES.requests, prize.school!, {
      prize: prize.id,
      student: student.id,
      title: prize.data.title,
      cost: prize.data.cost,
      status: 'PENDING',
      note: null,
      handledAt: null,
    });
    return { request: requestOut({ app }, saved.data) };
  },
  'POST /engagement/house-points': (app, body) => {
    const school = app.records.get('schools', trimmedText(body.schoolId));
    if (!school) throw new Error('Give an existing schoolId.');
    const saved = app.writer.create('house_point_awards', school.id, {
      house: trimmedText(body.houseId),
      amount: Number(body.amount) || 0,
      reason: trimmedText(body.reason) || null,
      source: trimmedText(body.source) || 'MANUAL',
      // Points of an earlier term are seeded with that term's id.
      term: body.term === undefined ? currentTermId(app, school.id) : (body.term as Json),
    });
    return { entry: saved.data };
  },
};
