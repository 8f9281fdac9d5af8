import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { currentTermId } from '../students/studentPage.js';
import { trimmedText } from '../platform/input.js';
import { activeStudents, admin, schoolRecord, STORES } from './engagementRecords.js';
import { limited } from './engagementValues.js';

// The school's houses, their standings and this term's house points.

type Input = Record<string, unknown>;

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

export const schoolHouseFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    houseStandings: { type: 'HouseStanding', resolve: houseStandings },
    housePointEntries: { type: 'HousePointEntry', resolve: housePointEntries },
  },
  mutation: {
    createSchoolHouse: { type: 'SchoolHouse', resolve: createSchoolHouse },
    deleteSchoolHouse: { type: 'SchoolHouse', resolve: deleteSchoolHouse },
  },
};
