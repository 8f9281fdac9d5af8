import type { RecordData } from '../../records.js';

// What the server works out from a meet's stored lists: points from the points table for house
// athletes only, medals for places 1 to 3 (guests too), and the house standings. Points are worked
// out on every read, so a changed points table rescores results already entered.

export type Row = RecordData & Record<string, unknown>;

export const MEDALS = ['GOLD', 'SILVER', 'BRONZE'] as const;

export const rowsOf = (v: unknown): Row[] =>
  Array.isArray(v) ? v.filter((e): e is Row => !!e && typeof e === 'object') : [];

export function athleteView(a: Row, houses: Map<string, Row>) {
  const first = String(a.firstName ?? '');
  const last = String(a.lastName ?? '');
  return {
    __typename: 'SportsAthlete',
    id: a.id,
    studentId: a.studentId ?? '',
    firstName: first,
    lastName: last,
    name: `${first} ${last}`.trim(),
    gender: a.gender,
    guestSchool: a.guestSchool ?? null,
    bibNumber: a.bibNumber,
    house: (a.house && houses.get(String(a.house))) || null,
  };
}

/** One event as the pages read it: entries with their athlete and heat, scored results. */
export function eventView(meet: Row, event: Row, houses: Map<string, Row>) {
  const table = Array.isArray(meet.pointsTable) ? meet.pointsTable.map(Number) : [];
  const athletes = new Map(rowsOf(meet.athletes).map((a) => [String(a.id), a]));
  const heats = rowsOf(event.heats).sort((x, y) => Number(x.order) - Number(y.order));
  const heatOf = new Map(heats.map((h) => [String(h.id), h]));
  const entries = rowsOf(event.entries).filter((e) => athletes.has(String(e.athleteId)));
  const entryOf = new Map(entries.map((e) => [String(e.id), e]));
  const results = rowsOf(event.results)
    .filter((r) => entryOf.has(String(r.entryId)))
    .sort((x, y) => Number(x.position) - Number(y.position))
    .map((r) => {
      const athlete = athletes.get(String(entryOf.get(String(r.entryId))!.athleteId))!;
      const position = Number(r.position);
      const scores = !!athlete.house && houses.has(String(athlete.house));
      return {
        __typename: 'SportsResult',
        id: r.id,
        entryId: r.entryId,
        position,
        value: r.value ?? null,
        pointsEarned: scores ? Number(table[position - 1]) || 0 : 0,
        medal: MEDALS[position - 1] ?? null,
        athlete: athleteView(athlete, houses),
      };
    });
  return {
    __typename: 'SportsEvent',
    ...event,
    meetId: meet.id,
    status: String(event.status),
    entryCount: entries.length,
    resultCount: results.length,
    heats: heats.map((h) => ({ __typename: 'SportsHeat', ...h })),
    entries: entries.map((e) => {
      const heat = e.heatId ? heatOf.get(String(e.heatId)) : undefined;
      return {
        __typename: 'SportsEntry',
        id: e.id,
        lane: e.lane ?? null,
        heat: heat ? { id: heat.id, name: heat.name } : null,
        athlete: athleteView(athletes.get(String(e.athleteId))!, houses),
      };
    }),
    results,
  };
}

type Scored = ReturnType<typeof eventView>;

/** The meet's houses ranked by total points, then golds, silvers and bronzes; equal rows share a rank. */
export function standingsOf(houses: Row[], events: Scored[]) {
  const rows = houses.map((house) => {
    const won = events
      .filter((e) => e.status !== 'CANCELLED')
      .flatMap((e) => e.results)
      .filter((r) => r.athlete.house?.id === house.id);
    const medals = (m: string) => won.filter((r) => r.medal === m).length;
    return {
      __typename: 'SportsStanding',
      rank: 0,
      totalPoints: won.reduce((sum, r) => sum + r.pointsEarned, 0),
      gold: medals('GOLD'),
      silver: medals('SILVER'),
      bronze: medals('BRONZE'),
      house,
    };
  });
  const key = (r: (typeof rows)[number]) => [r.totalPoints, r.gold, r.silver, r.bronze];
  const sorted = rows
    .map((r, i) => ({ r, i }))
    .sort((a, b) => {
      const ka = key(a.r);
      const kb = key(b.r);
      for (let k = 0; k < ka.length; k++) if (ka[k] !== kb[k]) return kb[k] - ka[k];
      return a.i - b.i;
    })
    .map(({ r }) => r);
  sorted.forEach((r, i) => {
    const before = sorted[i - 1];
    r.rank = before && key(before).join() === key(r).join() ? before.rank : i + 1;
  });
  return sorted;
}

/** The status an event takes after its results are saved: completed once every entry is placed. */
export function statusAfterResults(status: string, entries: number, placed: number): string {
  if (status === 'CANCELLED') return status;
  if (entries > 0 && placed >= entries) return 'COMPLETED';
  if (placed > 0) return 'IN_PROGRESS';
  return status === 'COMPLETED' ? 'IN_PROGRESS' : status;
}
