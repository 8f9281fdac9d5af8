import { describe, expect, it } from 'vitest';
import {
  eligibleAthletes,
  eventLabel,
  featuredEvent,
  formatResultValue,
  laneClashes,
  laneInputs,
  laneNumber,
  leadingHouse,
  medalTable,
  numberLanes,
  ordinal,
  placeOptions,
  pointsCell,
  slidesOf,
  spreadAcrossHeats,
  sportsErrorText,
  type LaneDraftRow,
  type SportsAthlete,
  type SportsEvent,
  type SportsHeat,
  type SportsStanding,
} from './sportsModel';

const RED = { id: 'red', name: 'Red', color: '#f00', motto: null };
const BLUE = { id: 'blue', name: 'Blue', color: '#00f', motto: null };

function athlete(id: string, gender: string, house: typeof RED | null): SportsAthlete {
  return {
    id,
    studentId: '',
    firstName: id,
    lastName: 'X',
    name: `${id} X`,
    gender,
    guestSchool: null,
    bibNumber: 1,
    house,
  };
}

function event(patch: Partial<SportsEvent> = {}): SportsEvent {
  return {
    id: 'e',
    meetId: 'm',
    name: '100m',
    category: 'TRACK',
    gender: 'OPEN',
    division: null,
    description: null,
    scheduledTime: null,
    status: 'UPCOMING',
    maxParticipantsPerHouse: 3,
    resultUnit: 'TIME',
    order: 1,
    entryCount: 0,
    resultCount: 0,
    heats: [],
    entries: [],
    results: [],
    ...patch,
  };
}

describe('formats', () => {
  it.each([
    [12.3, 'TIME', '12.30s'],
    [134.25, 'TIME', '2:14.25'],
    [61, 'TIME', '1:01.00'],
    [75.5, 'TIME', '1:15.50'],
    [9.5, 'TIME', '9.50s'],
    [7, 'DISTANCE', '7.00m'],
    [5.25, 'DISTANCE', '5.25m'],
    [7.5, 'POINTS', '7.5 pts'],
    [null, 'TIME', ''],
    [undefined, 'DISTANCE', ''],
  ])('%s in %s reads %j', (value, unit, shown) => {
    expect(formatResultValue(value, unit)).toBe(shown);
  });

  it('writes ordinals', () => {
    const numbers = [1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 101, 111, 112, 113];
    expect(numbers.map(ordinal)).toEqual([
      '1st',
      '2nd',
      '3rd',
      '4th',
      '11th',
      '12th',
      '13th',
      '21st',
      '22nd',
      '23rd',
      '101st',
      '111th',
      '112th',
      '113th',
    ]);
  });

  it.each([
    [{ name: '100m', gender: 'FEMALE', division: 'Junior' }, '100m · Girls · Junior'],
    [{ name: 'Relay', gender: 'MIXED', division: '' }, 'Relay · Mixed'],
    [{ name: 'Tug of war', gender: '', division: null }, 'Tug of war'],
  ])('labels %j as %j', (e, label) => {
    expect(eventLabel(e)).toBe(label);
  });
});

describe('points preview and places', () => {
  const table = [12, 9, 7, 5];
  it.each([
    ['a house athlete placed 5th', 5, true, '0'],
    ['a guest placed 1st', 1, false, '\u{1F947} 0'],
    ['a house athlete placed 2nd', 2, true, '\u{1F948} 9'],
    ['a house athlete placed 3rd', 3, true, '\u{1F949} 7'],
    ['a house athlete placed 4th', 4, true, '5'],
  ])('%s shows %j', (_what, position, hasHouse, shown) => {
    expect(pointsCell(position, hasHouse, table)).toBe(shown);
  });

  it('gives two athletes both placed 2nd the same points', () => {
    expect([pointsCell(2, true, table), pointsCell(2, true, table)]).toEqual([
      '\u{1F948} 9',
      '\u{1F948} 9',
    ]);
  });

  it.each([
    [5, 8],
    [6, 8],
    [10, 10],
    [11, 11],
  ])('%i entries offer places 1 to %i', (entries, last) => {
    const places = placeOptions(entries);
    expect([places[0], places.at(-1), places.length]).toEqual([1, last, last]);
  });
});

describe('entry eligibility', () => {
  const girl = athlete('Ada', 'FEMALE', RED);
  const boy = athlete('Bode', 'MALE', RED);
  const redGirl = athlete('Rita', 'FEMALE', RED);
  const blueGirl = athlete('Bola', 'FEMALE', BLUE);
  const guest = athlete('Gina', 'FEMALE', null);
  const entry = (a: SportsAthlete) => ({ id: `x-${a.id}`, lane: null, heat: null, athlete: a });

  it.each([
    ['a girls event offers no boys', event({ gender: 'FEMALE' }), ['Ada', 'Rita', 'Bola', 'Gina']],
    [
      'a house at its limit offers none of its athletes, guests always',
      event({
        gender: 'FEMALE',
        maxParticipantsPerHouse: 2,
        entries: [entry(girl), entry(redGirl)],
      }),
      ['Bola', 'Gina'],
    ],
    [
      'a guest is offered past every house limit',
      event({
        gender: 'OPEN',
        maxParticipantsPerHouse: 1,
        entries: [entry(girl), entry(blueGirl)],
      }),
      ['Gina'],
    ],
    [
      'an open event offers everyone',
      event({ gender: 'OPEN' }),
      ['Ada', 'Bode', 'Rita', 'Bola', 'Gina'],
    ],
  ])('%s', (_what, e, names) => {
    const offered = eligibleAthletes(e, [girl, boy, redGirl, blueGirl, guest]);
    expect(offered.map((a) => a.firstName)).toEqual(names);
  });
});

describe('heats and lanes', () => {
  const heats: SportsHeat[] = [
    { id: 'h2', name: 'Heat 2', order: 2, status: 'UPCOMING' },
    { id: 'h1', name: 'Heat 1', order: 1, status: 'UPCOMING' },
    { id: 'h3', name: 'Heat 3', order: 3, status: 'UPCOMING' },
  ];
  const rows = (n: number): LaneDraftRow[] =>
    Array.from({ length: n }, (_, i) => ({ entryId: `e${i + 1}`, heatId: null, lane: '' }));
  const byHeat = (draft: LaneDraftRow[]) =>
    ['h1', 'h2', 'h3'].map((h) => draft.filter((r) => r.heatId === h).map((r) => r.lane));

  it.each([
    [
      8,
      [
        ['1', '2', '3'],
        ['1', '2', '3'],
        ['1', '2'],
      ],
    ],
    [
      7,
      [
        ['1', '2', '3'],
        ['1', '2'],
        ['1', '2'],
      ],
    ],
  ])('spreads %i entries over three heats', (n, lanes) => {
    expect(byHeat(spreadAcrossHeats(rows(n), heats))).toEqual(lanes);
  });

  it('numbers the lanes within each heat, keeping every heat', () => {
    const draft: LaneDraftRow[] = [
      { entryId: 'a', heatId: 'h2', lane: '7' },
      { entryId: 'b', heatId: null, lane: '' },
      { entryId: 'c', heatId: 'h2', lane: '' },
      { entryId: 'd', heatId: 'gone', lane: '4' },
    ];
    expect(numberLanes(draft, heats)).toEqual([
      { entryId: 'a', heatId: 'h2', lane: '1' },
      { entryId: 'b', heatId: null, lane: '1' },
      { entryId: 'c', heatId: 'h2', lane: '2' },
      { entryId: 'd', heatId: null, lane: '2' },
    ]);
  });

  it.each([
    ['0', null],
    ['100', null],
    ['a', null],
    ['', null],
    ['4', 4],
    ['99', 99],
  ])('lane %j is %j', (typed, lane) => {
    expect(laneNumber(typed)).toBe(lane);
  });

  it('finds two entries in the same lane without a heat, but not across heats', () => {
    const draft: LaneDraftRow[] = [
      { entryId: 'a', heatId: null, lane: '4' },
      { entryId: 'b', heatId: null, lane: '4' },
      { entryId: 'c', heatId: 'h1', lane: '4' },
      { entryId: 'd', heatId: 'h1', lane: 'x' },
      { entryId: 'e', heatId: 'h1', lane: 'x' },
    ];
    expect([...laneClashes(draft, heats)]).toEqual(['a', 'b']);
    expect(laneInputs(draft, heats).map((r) => [r.heatId, r.lane])).toEqual([
      [null, 4],
      [null, 4],
      ['h1', 4],
      ['h1', null],
      ['h1', null],
    ]);
  });
});

describe('standings, medals and the big screen', () => {
  const standing = (house: typeof RED, rank: number, points: number, medals: number[]) => ({
    rank,
    totalPoints: points,
    gold: medals[0],
    silver: medals[1],
    bronze: medals[2],
    house,
  });
  const GREEN = { id: 'green', name: 'Green', color: '#0f0', motto: null };
  const standings: SportsStanding[] = [
    standing(RED, 1, 30, [1, 2, 0]),
    standing(BLUE, 2, 28, [2, 0, 0]),
    standing(GREEN, 3, 10, [1, 2, 0]),
  ];

  it('orders the medal table by gold, silver, bronze, ties in standings order', () => {
    expect(medalTable(standings).map((r) => [r.house.name, r.total])).toEqual([
      ['Blue', 2],
      ['Red', 3],
      ['Green', 3],
    ]);
  });

  it.each([
    [standings, 'Red'],
    [[standing(RED, 1, 0, [0, 0, 0]), standing(BLUE, 1, 0, [0, 0, 0])], null],
  ])('leading house', (rows, name) => {
    expect(leadingHouse(rows)?.house.name ?? null).toBe(name);
  });

  const result = {
    id: 'r',
    entryId: 'x',
    position: 1,
    value: 1,
    pointsEarned: 1,
    medal: null,
    athlete: athlete('A', 'MALE', RED),
  };
  it.each([
    [
      'an event in progress wins over a later completed one',
      [
        event({ id: 'a', status: 'IN_PROGRESS', results: [result] }),
        event({ id: 'b', status: 'COMPLETED', results: [result] }),
      ],
      'a',
    ],
    [
      'else the last completed',
      [
        event({ id: 'a', status: 'COMPLETED', results: [result] }),
        event({ id: 'b', status: 'COMPLETED', results: [result] }),
        event({ id: 'c', status: 'UPCOMING', results: [result] }),
      ],
      'b',
    ],
    [
      'else the last with results',
      [event({ id: 'a', results: [result] }), event({ id: 'b' })],
      'a',
    ],
    ['none without results', [event({ id: 'a', status: 'IN_PROGRESS' })], null],
  ])('featured event: %s', (_what, events, id) => {
    expect(featuredEvent(events)?.id ?? null).toBe(id);
  });

  it('shows two slides without results, a third for the featured event, at most 8 rows each', () => {
    const many = Array.from({ length: 10 }, (_, i) =>
      standing({ ...RED, id: `h${i}` }, i + 1, 10 - i, [0, 0, 0]),
    );
    expect(slidesOf(many, [event()]).map((s) => [s.title, s.rows.length])).toEqual([
      ['House standings', 8],
      ['Medal table', 8],
    ]);
    const results = Array.from({ length: 9 }, (_, i) => ({ ...result, id: `r${i}` }));
    const slides = slidesOf(standings, [event({ gender: 'FEMALE', division: 'Junior', results })]);
    expect(slides.map((s) => [s.title, s.rows.length])).toEqual([
      ['House standings', 3],
      ['Medal table', 3],
      ['100m · Girls · Junior', 8],
    ]);
  });
});

describe('error text', () => {
  it.each([
    [{ graphQLErrors: [{ message: 'Refused.' }], message: 'x' }, 'Refused.'],
    [new Error('Network down'), 'Network down'],
    [null, 'Something went wrong.'],
  ])('%j reads %j', (error, text) => {
    expect(sportsErrorText(error)).toBe(text);
  });
});
