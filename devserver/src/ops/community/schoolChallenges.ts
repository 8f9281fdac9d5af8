import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { trimmedText } from '../platform/input.js';
import { ACTIONS, activeStudents, crud, own, schoolRecord, STORES } from './engagementRecords.js';
import { limited, span, whole } from './engagementValues.js';
import { housesOf } from './schoolHouses.js';

// The school's challenges for the students' app, and who has finished them.

type Input = Record<string, unknown>;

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

export const challenges = crud(STORES.challenges, 'Challenge', challengeFields, (c, school, d) =>
  challengeOut(c.app, school, d),
);

export const schoolChallengeFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolChallenges: { type: 'SchoolChallenge', resolve: challenges.list },
  },
  mutation: {
    createSchoolChallenge: { type: 'SchoolChallenge', resolve: challenges.create },
    updateSchoolChallenge: { type: 'SchoolChallenge', resolve: challenges.update },
    deleteSchoolChallenge: { type: 'Removed', resolve: challenges.remove },
  },
};
