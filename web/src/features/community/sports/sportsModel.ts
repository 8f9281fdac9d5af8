// The rules the sports pages work by. The server computes the real points, medals and standings;
// what is here shapes what the pages show and what they let the operator choose.
import type { GetSportsMeetAnswer } from '@/sync/answers.generated';

// The meet's parts as the server answers them.
type Meet = NonNullable<GetSportsMeetAnswer['sportsMeet']>;
export type SportsHouse = Meet['houses'][number];
export type SportsAthlete = Meet['athletes'][number];
export type SportsEvent = Meet['events'][number];
export type SportsEntry = SportsEvent['entries'][number];
export type SportsResult = SportsEvent['results'][number];
export type SportsHeat = SportsEvent['heats'][number];
export type SportsStanding = Meet['standings'][number];

export const MEET_STATUS = [
  ['UPCOMING', 'Upcoming'],
  ['LIVE', 'Live'],
  ['COMPLETED', 'Completed'],
  ['CANCELLED', 'Cancelled'],
] as const;
export const EVENT_STATUS = [
  ['UPCOMING', 'Upcoming'],
  ['IN_PROGRESS', 'In progress'],
  ['COMPLETED', 'Completed'],
  ['CANCELLED', 'Cancelled'],
] as const;
export const HEAT_STATUS = EVENT_STATUS.slice(0, 3);
export const EVENT_KIND = [
  ['TRACK', 'Track'],
  ['FIELD', 'Field'],
  ['NOVELTY', 'Novelty'],
  ['INDOOR', 'Indoor'],
  ['GRAND', 'Grand finale'],
] as const;
export const EVENT_GENDER = [
  ['MALE', 'Boys'],
  ['FEMALE', 'Girls'],
  ['MIXED', 'Mixed'],
  ['OPEN', 'Open'],
] as const;
export const ATHLETE_GENDER = [
  ['MALE', 'Boy'],
  ['FEMALE', 'Girl'],
] as const;
export const RESULT_UNIT = [
  ['TIME', 'Time (seconds)'],
  ['DISTANCE', 'Distance (metres)'],
  ['POINTS', 'Points'],
] as const;
export const VALUE_HEADING: Record<string, string> = {
  TIME: 'Seconds',
  DISTANCE: 'Metres',
  POINTS: 'Score',
};

/** The label of a vocabulary value, or the value itself when it is not in the list. */
export function labelOf(
  list: readonly (readonly [string, string])[],
  value: string | null | undefined,
) {
  return list.find(([v]) => v === value)?.[1] ?? value ?? '';
}

/** How a status pill looks: live, done, danger or muted. */
export function statusTone(status: string): 'live' | 'done' | 'danger' | 'muted' {
  if (status === 'LIVE' || status === 'IN_PROGRESS') return 'live';
  if (status === 'COMPLETED') return 'done';
  if (status === 'CANCELLED') return 'danger';
  return 'muted';
}

export const MEDAL_EMOJI = ['\u{1F947}', '\u{1F948}', '\u{1F949}'];

export function ordinal(n: number): string {
  const hundred = n % 100;
  if (hundred >= 11 && hundred <= 13) return `${n}th`;
  const last = n % 10;
  return `${n}${last === 1 ? 'st' : last === 2 ? 'nd' : last === 3 ? 'rd' : 'th'}`;
}

export function formatResultValue(value: number | null | undefined, unit: string): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return '';
  if (unit === 'DISTANCE') return `${value.toFixed(2)}m`;
  if (unit === 'POINTS') return `${value} pts`;
  if (value < 60) return `${value.toFixed(2)}s`;
  const minutes = Math.floor(value / 60);
  return `${minutes}:${(value - minutes * 60).toFixed(2).padStart(5, '0')}`;
}

export function eventLabel(event: Pick<SportsEvent, 'name' | 'gender' | 'division'>): string {
  return [event.name, labelOf(EVENT_GENDER, event.gender), event.division ?? '']
    .filter(Boolean)
    .join(' · ');
}

/** Points an entry would earn at a position: house athletes only, places the table has. */
export function previewPoints(position: number, hasHouse: boolean, table: readonly number[]) {
  if (!hasHouse || position < 1 || position > table.length) return 0;
  return Number(table[position - 1]) || 0;
}

/** The points column: the medal for places 1 to 3, then the points. */
export function pointsCell(position: number, hasHouse: boolean, table: readonly number[]) {
  const medal = MEDAL_EMOJI[position - 1];
  const points = String(previewPoints(position, hasHouse, table));
  return medal ? `${medal} ${points}` : points;
}

/** The positions offered in a result select: 1 to the larger of 8 and the number of entries. */
export function placeOptions(entryCount: number): number[] {
  return Array.from({ length: Math.max(8, entryCount) }, (_, i) => i + 1);
}

/** The meet's athletes who may still be entered in the event. */
export function eligibleAthletes(event: SportsEvent, athletes: readonly SportsAthlete[]) {
  const entered = new Set(event.entries.map((e) => e.athlete.id));
  const perHouse = new Map<string, number>();
  for (const e of event.entries) {
    const house = e.athlete.house?.id;
    if (house) perHouse.set(house, (perHouse.get(house) ?? 0) + 1);
  }
  const gendered = event.gender === 'MALE' || event.gender === 'FEMALE';
  return athletes.filter((a) => {
    if (entered.has(a.id)) return false;
    if (gendered && a.gender !== event.gender) return false;
    if (!a.house) return true;
    return (perHouse.get(a.house.id) ?? 0) < event.maxParticipantsPerHouse;
  });
}

/** A house's name, else the guest school, else "Guest". */
export const houseOrGuest = (a: Pick<SportsAthlete, 'house' | 'guestSchool'>) =>
  a.house?.name ?? (a.guestSchool || 'Guest');

// ---- heats and lanes --------------------------------------------------------------------------

export interface LaneDraftRow {
  entryId: string;
  heatId: string | null;
  lane: string;
}

export function laneDraftOf(event: SportsEvent): LaneDraftRow[] {
  return event.entries.map((e) => ({
    entryId: e.id,
    heatId: e.heat?.id ?? null,
    lane: e.lane === null || e.lane === undefined ? '' : String(e.lane),
  }));
}

/** A lane as typed: digits only, 1 to 99; anything else is no lane. */
export function laneNumber(text: string): number | null {
  if (!/^\d+$/.test(text)) return null;
  const n = Number(text);
  return n >= 1 && n <= 99 ? n : null;
}

const heatKey = (row: LaneDraftRow, heats: readonly SportsHeat[]) =>
  row.heatId && heats.some((h) => h.id === row.heatId) ? row.heatId : '';

/** The entries whose lane another entry of the same heat (or of no heat) also has. */
export function laneClashes(rows: readonly LaneDraftRow[], heats: readonly SportsHeat[]) {
  const seen = new Map<string, string[]>();
  for (const row of rows) {
    const lane = laneNumber(row.lane);
    if (lane === null) continue;
    const key = `${heatKey(row, heats)}:${lane}`;
    seen.set(key, [...(seen.get(key) ?? []), row.entryId]);
  }
  return new Set([...seen.values()].filter((ids) => ids.length > 1).flat());
}

const inOrder = (heats: readonly SportsHeat[]) => [...heats].sort((a, b) => a.order - b.order);

/** Entries in entry order go to heat i mod H, with lanes 1, 2, … as they arrive in each heat. */
export function spreadAcrossHeats(rows: readonly LaneDraftRow[], heats: readonly SportsHeat[]) {
  const ordered = inOrder(heats);
  if (ordered.length < 2) return [...rows];
  const next = new Map<string, number>();
  return rows.map((row, i) => {
    const heatId = ordered[i % ordered.length].id;
    const lane = (next.get(heatId) ?? 0) + 1;
    next.set(heatId, lane);
    return { ...row, heatId, lane: String(lane) };
  });
}

/** Every entry keeps its heat; lanes are numbered 1, 2, … in entry order within each heat. */
export function numberLanes(rows: readonly LaneDraftRow[], heats: readonly SportsHeat[]) {
  const next = new Map<string, number>();
  return rows.map((row) => {
    const key = heatKey(row, heats);
    const lane = (next.get(key) ?? 0) + 1;
    next.set(key, lane);
    return { ...row, heatId: key || null, lane: String(lane) };
  });
}

/** What "Save start list" sends. */
export function laneInputs(rows: readonly LaneDraftRow[], heats: readonly SportsHeat[]) {
  return rows.map((row) => ({
    entryId: row.entryId,
    heatId: heatKey(row, heats) || null,
    lane: laneNumber(row.lane),
  }));
}

// ---- standings, medals and the big screen -----------------------------------------------------

export function medalTable(standings: readonly SportsStanding[]) {
  return standings
    .map((s, i) => ({ ...s, total: s.gold + s.silver + s.bronze, i }))
    .sort((a, b) => b.gold - a.gold || b.silver - a.silver || b.bronze - a.bronze || a.i - b.i)
    .map(({ i: _i, ...row }) => row);
}

export function leadingHouse(standings: readonly SportsStanding[]): SportsStanding | null {
  return [...standings].sort((a, b) => a.rank - b.rank).find((s) => s.totalPoints > 0) ?? null;
}

/** The event the big screen shows: in progress with results, else the last completed, else the last with results. */
export function featuredEvent(events: readonly SportsEvent[]): SportsEvent | null {
  const withResults = events.filter((e) => e.results.length > 0);
  return (
    withResults.find((e) => e.status === 'IN_PROGRESS') ??
    withResults.filter((e) => e.status === 'COMPLETED').at(-1) ??
    withResults.at(-1) ??
    null
  );
}

export const SLIDE_MS = 12_000;
export const SLIDE_ROWS = 8;

export type Slide =
  | { kind: 'standings'; title: string; rows: SportsStanding[] }
  | { kind: 'medals'; title: string; rows: ReturnType<typeof medalTable> }
  | { kind: 'event'; title: string; event: SportsEvent; rows: SportsResult[] };

export function slidesOf(standings: readonly SportsStanding[], events: readonly SportsEvent[]) {
  const slides: Slide[] = [
    { kind: 'standings', title: 'House standings', rows: standings.slice(0, SLIDE_ROWS) },
    { kind: 'medals', title: 'Medal table', rows: medalTable(standings).slice(0, SLIDE_ROWS) },
  ];
  const featured = featuredEvent(events);
  if (featured)
    slides.push({
      kind: 'event',
      title: eventLabel(featured),
      event: featured,
      rows: featured.results.slice(0, SLIDE_ROWS),
    });
  return slides;
}

/** The error text of every sports failure. */
export function sportsErrorText(error: unknown): string {
  const graphQLErrors = (error as { graphQLErrors?: { message?: string }[] } | null)?.graphQLErrors;
  const first = graphQLErrors?.[0]?.message;
  if (first) return first;
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : 'Something went wrong.';
}
