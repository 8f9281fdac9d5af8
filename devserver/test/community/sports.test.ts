/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import { GET_SOCIAL_POST } from '../../../web/src/features/community/api/socialDocuments.js';
import * as docs from '../../../web/src/features/community/api/sportsDocuments.js';
import { CREATE_DUTY_ASSIGNMENT } from '../../../web/src/features/staff/api/staffDutyDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';

const ADA = 'f00000000000000000000001';
const BOLA = 'f00000000000000000000002';
const CHIDI = 'f00000000000000000000003';
const DAYO = 'f00000000000000000000004';

describe('interhouse sports meets', () => {
  const s = useServer();

  const run = (doc: keyof typeof docs, variables: Record<string, unknown>, token: string) =>
    s.client.gql(print(docs[doc] as any), variables, token);
  const ok = async (doc: keyof typeof docs, variables: Record<string, unknown>, token: string) => {
    const answer = await run(doc, variables, token);
    expect(answer.errors).toBeUndefined();
    return answer.data as any;
  };

  async function school() {
    return s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        houses: [
          { id: 'house-red', name: 'Red', color: '#dc2626' },
          { id: 'house-blue', name: 'Blue', color: '#2563eb' },
        ],
      },
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'musa@school.test', firstName: 'Musa', lastName: 'Garba' },
      ],
      staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Coach' }],
      records: {
        students: [
          {
            id: ADA,
            firstName: 'Ada',
            lastName: 'Eze',
            sex: 'FEMALE',
            house: 'RED',
            studentId: 'hts/001',
          },
          {
            id: BOLA,
            firstName: 'Bola',
            lastName: 'Ade',
            sex: 'FEMALE',
            house: 'blue',
            studentId: 'hts/002',
          },
          {
            id: CHIDI,
            firstName: 'Chidi',
            lastName: 'Okafor',
            studentId: 'hts/003',
            sex: 'MALE',
            house: 'Red',
          },
          {
            id: DAYO,
            firstName: 'Dayo',
            lastName: 'Ola',
            studentId: 'hts/004',
            house: 'Green',
            status: 'GRADUATED',
          },
        ],
      },
    });
  }

  /** A meet with both houses, one girls' 100m and three athletes (two students, one guest). */
  async function meet(token: string) {
    const made = await ok(
      'CREATE_SPORTS_MEET',
      { input: { name: 'Sports Day', startDate: '2026-03-10T00:00:00.000Z' } },
      token,
    );
    const id = made.createSportsMeet.id;
    await ok(
      'UPDATE_SPORTS_MEET',
      { id, input: { houses: ['house-red', 'house-blue'], pointsTable: [12, 9, 7, 5] } },
      token,
    );
    const event = (
      await ok(
        'CREATE_SPORTS_EVENT',
        { meetId: id, input: { name: '100m', gender: 'FEMALE', maxParticipantsPerHouse: 1 } },
        token,
      )
    ).createSportsEvent.id;
    const add = async (input: Record<string, unknown>) =>
      (await ok('ADD_SPORTS_ATHLETE', { meetId: id, input }, token)).addSportsAthlete;
    const ada = await add({ studentId: ADA, houseId: 'house-red' });
    const bola = await add({ studentId: BOLA, houseId: 'house-blue' });
    const guest = await add({
      firstName: 'Gina',
      lastName: 'Gale',
      gender: 'FEMALE',
      guestSchool: 'Valley High',
    });
    return { id, event, ada, bola, guest };
  }

  const read = async (id: string, token: string) =>
    (await ok('GET_SPORTS_MEET', { id }, token)).sportsMeet;

  it('scores house athletes from the points table, gives guests medals only, and completes the event', async () => {
    const seed = await school();
    const admin = seed.school.token;
    const m = await meet(admin);
    expect(m.ada.name).toBe('Ada Eze');
    const entries: Record<string, string> = {};
    for (const a of [m.ada, m.bola, m.guest])
      entries[a.name] = (
        await ok('ADD_SPORTS_ENTRY', { eventId: m.event, athleteId: a.id }, admin)
      ).addSportsEntry.id;

    const partial = await ok(
      'SAVE_SPORTS_EVENT_RESULTS',
      {
        eventId: m.event,
        results: [{ entryId: entries['Gina Gale'], position: 1, value: 12.3 }],
      },
      admin,
    );
    expect(partial.saveSportsEventResults.status).toBe('IN_PROGRESS');
    const saved = await ok(
      'SAVE_SPORTS_EVENT_RESULTS',
      {
        eventId: m.event,
        results: [
          { entryId: entries['Gina Gale'], position: 1, value: 12.3 },
          { entryId: entries['Bola Ade'], position: 2, value: 12.9 },
          { entryId: entries['Ada Eze'], position: 2, value: null },
        ],
      },
      admin,
    );
    expect(saved.saveSportsEventResults.status).toBe('COMPLETED');

    const after = await read(m.id, admin);
    const results = after.events[0].results.map((r: any) => [
      r.athlete.name,
      r.position,
      r.pointsEarned,
      r.medal,
    ]);
    expect(results).toEqual([
      ['Gina Gale', 1, 0, 'GOLD'],
      ['Bola Ade', 2, 9, 'SILVER'],
      ['Ada Eze', 2, 9, 'SILVER'],
    ]);
    expect(after.completedEventCount).toBe(1);
    expect(
      after.standings.map((r: any) => [r.rank, r.house.name, r.totalPoints, r.silver]),
    ).toEqual([
      [1, 'Red', 9, 1],
      [1, 'Blue', 9, 1],
    ]);

    // A new points table rescores what was entered.
    await ok('UPDATE_SPORTS_MEET', { id: m.id, input: { pointsTable: [12, 4] } }, admin);
    const rescored = await read(m.id, admin);
    expect(rescored.events[0].results.map((r: any) => r.pointsEarned)).toEqual([0, 4, 4]);
  });

  it('refuses entries the event cannot take and lanes that clash', async () => {
    const seed = await school();
    const admin = seed.school.token;
    const m = await meet(admin);
    const boys = (
      await ok(
        'CREATE_SPORTS_EVENT',
        { meetId: m.id, input: { name: 'Relay', gender: 'MALE' } },
        admin,
      )
    ).createSportsEvent.id;
    const cases: [string, string, string][] = [
      [boys, m.ada.id, 'This event is not for this athlete.'],
      [m.event, m.ada.id, ''],
      [m.event, m.ada.id, 'This athlete is already entered in the event.'],
    ];
    for (const [eventId, athleteId, error] of cases) {
      const answer = await run('ADD_SPORTS_ENTRY', { eventId, athleteId }, admin);
      expect(answer.errors?.[0].message ?? '').toBe(error);
    }
    const red = await run(
      'ADD_SPORTS_ATHLETE',
      {
        meetId: m.id,
        input: { firstName: 'Rita', lastName: 'Red', gender: 'FEMALE', houseId: 'house-red' },
      },
      admin,
    );
    const full = await run(
      'ADD_SPORTS_ENTRY',
      { eventId: m.event, athleteId: (red.data as any).addSportsAthlete.id },
      admin,
    );
    expect(full.errors?.[0].message).toBe(
      'This house already has as many athletes as the event allows.',
    );
    const guestEntry = (
      await ok('ADD_SPORTS_ENTRY', { eventId: m.event, athleteId: m.guest.id }, admin)
    ).addSportsEntry.id;
    const ada = (await read(m.id, admin)).events[0].entries[0].id;
    const clash = await run(
      'SET_SPORTS_EVENT_LANES',
      {
        eventId: m.event,
        entries: [
          { entryId: ada, heatId: null, lane: 4 },
          { entryId: guestEntry, heatId: null, lane: 4 },
        ],
      },
      admin,
    );
    expect(clash.errors?.[0].message).toBe('Two athletes are in the same lane of the same heat.');
    const heat = (
      await ok('CREATE_SPORTS_HEAT', { eventId: m.event, input: { name: 'Heat 1' } }, admin)
    ).createSportsHeat.id;
    await ok(
      'SET_SPORTS_EVENT_LANES',
      {
        eventId: m.event,
        entries: [
          { entryId: ada, heatId: heat, lane: 4 },
          { entryId: guestEntry, heatId: null, lane: 4 },
        ],
      },
      admin,
    );
    const laned = (await read(m.id, admin)).events[0].entries.map((e: any) => [
      e.lane,
      e.heat?.name ?? null,
    ]);
    expect(laned).toEqual([
      [4, 'Heat 1'],
      [4, null],
    ]);
    // Taking out a house that still has athletes is refused.
    const out = await run(
      'UPDATE_SPORTS_MEET',
      { id: m.id, input: { houses: ['house-blue'] } },
      admin,
    );
    expect(out.errors?.[0].message).toBe('A house with athletes in this meet cannot be taken out.');
  });

  it('searches students by name, matches their house without regard to capitals and marks those added', async () => {
    const seed = await school();
    const admin = seed.school.token;
    const m = await meet(admin);
    const found = (await ok('SEARCH_SPORTS_STUDENTS', { meetId: m.id, search: 'a' }, admin))
      .sportsStudentOptions;
    expect(found).toEqual([]);
    const rows = (await ok('SEARCH_SPORTS_STUDENTS', { meetId: m.id, search: 'ad' }, admin))
      .sportsStudentOptions;
    expect(
      rows.map((r: any) => [r.firstName, r.house?.id ?? null, r.alreadyAdded, r.gender]),
    ).toEqual([
      ['Ada', 'house-red', true, 'FEMALE'],
      ['Bola', 'house-blue', true, 'FEMALE'],
    ]);
    const chidi = (await ok('SEARCH_SPORTS_STUDENTS', { meetId: m.id, search: 'okaf' }, admin))
      .sportsStudentOptions;
    expect(chidi.map((r: any) => [r.firstName, r.house?.name, r.alreadyAdded])).toEqual([
      ['Chidi', 'Red', false],
    ]);
    const gone = (await ok('SEARCH_SPORTS_STUDENTS', { meetId: m.id, search: 'dayo' }, admin))
      .sportsStudentOptions;
    expect(gone).toEqual([]);
  });

  it('lets only the admin set up, and officials or staff on a sports duty today run a meet', async () => {
    const seed = await school();
    const admin = seed.school.token;
    const [ada, musa] = seed.teachers;
    const [sam] = seed.staff;
    const m = await meet(admin);
    const access = async (token: string) =>
      (await ok('GET_SPORTS_MEETS', {}, token)).mySportsAccess;
    expect(await access(admin)).toEqual({ canSetup: true, canOperate: true });
    expect(await access(ada.token)).toEqual({ canSetup: false, canOperate: false });

    const results = { eventId: m.event, results: [] };
    expect(codeOf(await run('SAVE_SPORTS_EVENT_RESULTS', results, ada.token))).toBe('FORBIDDEN');
    expect(
      codeOf(
        await run(
          'CREATE_SPORTS_MEET',
          { input: { name: 'x', startDate: '2026-01-01' } },
          ada.token,
        ),
      ),
    ).toBe('FORBIDDEN');

    const made = await ok('SET_SPORTS_OFFICIAL', { staffId: ada.id, enabled: true }, admin);
    expect(made.setSportsOfficial).toEqual({ id: ada.id, isOfficial: true, onDuty: false });
    expect(await access(ada.token)).toEqual({ canSetup: false, canOperate: true });
    await ok('SAVE_SPORTS_EVENT_RESULTS', results, ada.token);
    // An official still cannot set up.
    expect(codeOf(await run('DELETE_SPORTS_EVENT', { id: m.event }, ada.token))).toBe('FORBIDDEN');
    expect(
      codeOf(await run('SET_SPORTS_OFFICIAL', { staffId: musa.id, enabled: true }, ada.token)),
    ).toBe('FORBIDDEN');

    // A weekly duty running today that carries MANAGE_SPORTS lets Sam run the meet today.
    expect(codeOf(await run('SAVE_SPORTS_EVENT_RESULTS', results, sam.token))).toBe('FORBIDDEN');
    const now = new Date();
    const weekday = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
    const shift = [1, 0, 0, 0, 0, 0, 2][now.getUTCDay()];
    const day = new Date(now.getTime() + shift * 86_400_000);
    await s.client.control('POST', '/clock', { dateSkewMs: day.getTime() - now.getTime() });
    const dayKey = day.toISOString().slice(0, 10);
    const duty = await s.client.gql(
      print(CREATE_DUTY_ASSIGNMENT),
      {
        input: {
          staff: sam.id,
          title: 'Track marshal',
          startTime: '07:00',
          endTime: '16:00',
          startDate: dayKey,
          endDate: dayKey,
          weekdays: [weekday[day.getUTCDay()]],
          permissions: ['MANAGE_SPORTS'],
          proof: { location: false, postCode: false, photo: false, supervisorSignOff: false },
        },
      },
      admin,
    );
    expect(duty.errors).toBeUndefined();
    await ok('SAVE_SPORTS_EVENT_RESULTS', results, sam.token);
    const officials = (await ok('GET_SPORTS_OFFICIALS', {}, admin)).sportsOfficials;
    expect(officials.map((o: any) => [o.firstName, o.staffType, o.isOfficial, o.onDuty])).toEqual([
      ['Ada', 'Teacher', true, false],
      ['Musa', 'Teacher', false, false],
      ['Sam', 'NonTeachingStaff', false, true],
    ]);
    // The next day the duty no longer runs.
    await s.client.control('POST', '/clock', {
      dateSkewMs: day.getTime() + 86_400_000 - now.getTime(),
    });
    expect(codeOf(await run('SAVE_SPORTS_EVENT_RESULTS', results, sam.token))).toBe('FORBIDDEN');
  });

  it("tells the meet's listeners about every change, and keeps other schools out", async () => {
    const seed = await school();
    const admin = seed.school.token;
    const m = await meet(admin);
    const live = await listen(s.client, seed.teachers[0].token, print(docs.SPORTS_MEET_UPDATED), {
      meetId: m.id,
    });
    await ok('CREATE_SPORTS_HEAT', { eventId: m.event, input: { name: 'Final' } }, admin);
    await vi.waitFor(() =>
      expect(
        live.messages.find((x) => x.type === 'next')?.payload.data.sportsMeetUpdated,
      ).toMatchObject({
        meetId: m.id,
        kind: 'HEAT',
        eventId: m.event,
      }),
    );
    live.close();

    const other = await s.client.seed({
      school: { email: 'head@other.test', password: 'otherpass', name: 'Other School' },
    });
    expect((await ok('GET_SPORTS_MEET', { id: m.id }, other.school.token)).sportsMeet).toBeNull();
    expect(codeOf(await run('DELETE_SPORTS_MEET', { id: m.id }, other.school.token))).toBe(
      'NOT_FOUND',
    );
    expect((await ok('GET_SPORTS_MEETS', {}, other.school.token)).sportsMeets).toEqual([]);
  });

  it('announces a new meet with a post of its own, which goes with the meet', async () => {
    const seed = await school();
    const token = seed.school.token;
    const made = await ok(
      'CREATE_SPORTS_MEET',
      { input: { name: 'Sports Day', startDate: '2026-03-10T00:00:00.000Z', venue: 'Main field' } },
      token,
    );
    const id = made.createSportsMeet.id;
    const postId = (await ok('GET_SPORTS_MEET', { id }, token)).sportsMeet.linkedPostId;
    const readPost = async () =>
      ((await s.client.gql(print(GET_SOCIAL_POST), { id: postId }, token)).data as any).socialPost;
    expect(await readPost()).toMatchObject({
      title: 'Sports Day',
      type: 'SPORTS_DAY',
      startDate: '2026-03-10',
      location: 'Main field',
      isPublished: false,
      sportsMeet: { id },
    });
    await ok('DELETE_SPORTS_MEET', { id }, token);
    expect(await readPost()).toBeNull();
  });

  it("keeps a cover photo's link and refuses anything that is not an image link", async () => {
    const seed = await school();
    const token = seed.school.token;
    const m = await meet(token);
    const link = `${s.client.url}/files/0123456789abcdef01234567/track.png`;
    await ok('UPDATE_SPORTS_MEET', { id: m.id, input: { coverImage: link } }, token);
    expect((await read(m.id, token)).coverImage).toBe(link);
    expect((await ok('GET_SPORTS_MEETS', {}, token)).sportsMeets[0].coverImage).toBe(link);
    for (const bad of ['javascript:alert(1)', 'data:image/png;base64,AAAA', 'not a link']) {
      const answer = await run(
        'UPDATE_SPORTS_MEET',
        { id: m.id, input: { coverImage: bad } },
        token,
      );
      expect(answer.errors?.[0].message).toBe('The cover photo is not an image link.');
    }
    expect((await read(m.id, token)).coverImage).toBe(link);
    await ok('UPDATE_SPORTS_MEET', { id: m.id, input: { coverImage: null } }, token);
    expect((await read(m.id, token)).coverImage).toBeNull();
  });

  it('refuses a meet without a start day', async () => {
    const seed = await school();
    const answer = await run(
      'CREATE_SPORTS_MEET',
      { input: { name: 'Sports Day' } },
      seed.school.token,
    );
    expect(answer.errors?.[0].message).toBe('Choose the day the meet starts.');
    expect((await ok('GET_SPORTS_MEETS', {}, seed.school.token)).sportsMeets).toEqual([]);
  });
});
