/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const TERM =
  'id name start end holidays { id title startDate endDate } cass { id name percentage dueDate } session { id }';
const SESSION = `id year description isActive currentTerm noOfTerms terms { ${TERM} }`;

const CREATE_SESSION = `mutation CreateSession($input: CreateSessionInput!) {
  createSession(input: $input) { ${SESSION} }
}`;
const SESSION_UPDATE = `mutation SessionUpdate($input: SessionUpdateInput!) {
  sessionUpdate(input: $input) { ${SESSION} }
}`;
const DELETE_SESSION = `mutation DeleteSession($id: ID!) { deleteSession(id: $id) { success message id } }`;
const CREATE_TERM = `mutation CreateTerm($input: CreateTermInput!) { createTerm(input: $input) { ${TERM} } }`;
const TERM_UPDATE = `mutation TermUpdate($input: TermUpdateInput!) { termUpdate(input: $input) { ${TERM} } }`;
const DELETE_TERM = `mutation DeleteTerm($id: ID!) { deleteTerm(id: $id) { success message id } }`;
const GET_SESSIONS = `query GetSessions($input: SessionQueryInput) {
  sessions(input: $input) { items { ${SESSION} } total }
}`;

const SYSTEM = {
  system: 'Mini',
  terms: ['First Term', 'Second Term', 'Third Term'],
  cass: ['CA', 'Exam'],
  cassPercentages: [40, 60],
  categories: [{ name: 'Primary', classes: ['Primary 1'] }],
  classes: ['Primary 1'],
};

describe('sessions, terms and CASS components', () => {
  const s = useServer();

  async function seeded() {
    const { school } = await s.client.seed();
    const gql = (q: string, v: Record<string, unknown> = {}) => s.client.gql(q, v, school.token);
    return { school, gql };
  }

  it('creates a session with terms from the chosen system, and lists it with its terms', async () => {
    const { school, gql } = await seeded();
    const res = await gql(CREATE_SESSION, {
      input: { school: school.id, year: 2025, description: 'Main', system: SYSTEM },
    });
    expect(res.errors).toBeUndefined();
    const created = res.data!.createSession as any;
    expect(created).toMatchObject({
      year: 2025,
      description: 'Main',
      currentTerm: 0,
      noOfTerms: 3,
    });
    expect(created.terms.map((t: any) => t.name)).toEqual(SYSTEM.terms);
    expect(created.terms[0].cass.map((c: any) => [c.name, c.percentage])).toEqual([
      ['CA', 40],
      ['Exam', 60],
    ]);
    const again = await gql(CREATE_SESSION, { input: { year: 2025, description: '' } });
    expect(again.errors?.[0].message).toBe('A session for 2025/2026 already exists.');

    const list = await gql(GET_SESSIONS, { input: { school: school.id } });
    const listed = (list.data!.sessions as any).items.find((x: any) => x.id === created.id);
    expect(listed.terms.map((t: any) => t.name)).toEqual(SYSTEM.terms);
    expect(listed.terms[1].cass.map((c: any) => c.name)).toEqual(['CA', 'Exam']);
  });

  it('checks a term before storing it: dates, holidays, components totalling 100', async () => {
    const { gql } = await seeded();
    const session = (await gql(CREATE_SESSION, { input: { year: 2024, system: SYSTEM } })).data!
      .createSession as any;
    const base = {
      session: session.id,
      name: 'First Term',
      start: '2024-09-01',
      end: '2024-12-20',
    };
    const cases: Array<[string, Record<string, unknown>, string | null]> = [
      [
        '40 + 59',
        { cass: [c('A', 40), c('B', 59)] },
        'Total percentage for all cass components must equal 100%.',
      ],
      ['40 + 60', { cass: [c('A', 40), c('B', 60)] }, null],
      ['33.4 + 33.3 + 33.3', { cass: [c('A', 33.4), c('B', 33.3), c('C', 33.3)] }, null],
      [
        'a 0 % component',
        { cass: [c('A', 0), c('B', 100)] },
        'All cass must have a name and percentage.',
      ],
      ['no component', { cass: [] }, 'At least one cass component must be added.'],
      [
        'a holiday ending before it starts',
        {
          cass: [c('A', 100)],
          holidays: [{ title: 'Mid-term', startDate: '2024-10-10', endDate: '2024-10-09' }],
        },
        'Holiday "Mid-term" has an end date that is before its start date.',
      ],
      [
        'an end before the start',
        { cass: [c('A', 100)], end: '2024-08-01' },
        'Term end date must be after start date.',
      ],
      ['an end equal to the start', { cass: [c('A', 100)], end: '2024-09-01' }, null],
    ];
    for (const [name, extra, message] of cases) {
      // Each case a term of its own name: a session holds a term's name once.
      const res = await gql(CREATE_TERM, { input: { ...base, name: `Term ${name}`, ...extra } });
      expect(res.errors?.[0].message ?? null, name).toBe(message);
    }
  });

  it('updates a term, keeping its components by id and dropping the ones left out', async () => {
    const { gql } = await seeded();
    const session = (await gql(CREATE_SESSION, { input: { year: 2024, system: SYSTEM } })).data!
      .createSession as any;
    const term = session.terms[0];
    const [ca] = term.cass;
    const res = await gql(TERM_UPDATE, {
      input: {
        id: term.id,
        session: session.id,
        name: 'First Term',
        start: '2024-09-01',
        end: '2024-12-20',
        cass: [{ id: ca.id, name: 'CA 1', percentage: 30, dueDate: '2024-10-01' }, c('Exam', 70)],
        holidays: [{ title: 'Mid-term', startDate: '2024-10-20', endDate: '2024-10-25' }],
      },
    });
    expect(res.errors).toBeUndefined();
    const saved = res.data!.termUpdate as any;
    expect(saved.cass[0]).toEqual({
      id: ca.id,
      name: 'CA 1',
      percentage: 30,
      dueDate: '2024-10-01',
    });
    expect(saved.cass[1].id).not.toBe(term.cass[1].id);
    expect(saved.holidays[0]).toMatchObject({ title: 'Mid-term', startDate: '2024-10-20' });
    expect(saved.holidays[0].id).toMatch(/^[0-9a-f]{24}$/);
    expect(saved.session).toEqual({ id: session.id });
  });

  it('activating a session deactivates the other and names it in the school record', async () => {
    const { school, gql } = await seeded();
    const s25 = (await gql(CREATE_SESSION, { input: { year: 2025, system: SYSTEM } })).data!
      .createSession as any;
    const s24 = (await gql(CREATE_SESSION, { input: { year: 2024 } })).data!.createSession as any;
    expect([s25.isActive, s24.isActive]).toEqual([true, false]);
    const res = await gql(SESSION_UPDATE, {
      input: { id: s24.id, isActive: true, currentTerm: 1, description: 'Back', year: 2024 },
    });
    expect(res.data!.sessionUpdate).toMatchObject({
      isActive: true,
      currentTerm: 1,
      description: 'Back',
    });
    const list = (await gql(GET_SESSIONS, { input: { school: school.id } })).data!.sessions as any;
    const active = list.items.filter((x: any) => x.isActive).map((x: any) => x.year);
    expect(active).toEqual([2024]);
    const record = s.client.server.app.records.get('schools', school.id)!;
    expect([record.data.session, record.data.sessionId]).toEqual([s24.id, s24.id]);
  });

  it('deleting a term keeps the current term on the same term; deleting is refused for the active session', async () => {
    const { gql } = await seeded();
    const session = (await gql(CREATE_SESSION, { input: { year: 2025, system: SYSTEM } })).data!
      .createSession as any;
    await gql(SESSION_UPDATE, { input: { id: session.id, currentTerm: 2 } });
    const del = await gql(DELETE_TERM, { id: session.terms[0].id });
    expect(del.data!.deleteTerm).toEqual({
      success: true,
      message: 'Term deleted',
      id: session.terms[0].id,
    });
    const after = (await gql(SESSION_UPDATE, { input: { id: session.id } })).data!
      .sessionUpdate as any;
    expect(after.currentTerm).toBe(1);
    expect(after.terms.map((t: any) => t.name)).toEqual(['Second Term', 'Third Term']);
    expect(codeOf(await gql(DELETE_TERM, { id: session.terms[0].id }))).toBe('NOT_FOUND');

    const refused = await gql(DELETE_SESSION, { id: session.id });
    expect(codeOf(refused)).toBe('BAD_USER_INPUT');
    const other = (await gql(CREATE_SESSION, { input: { year: 2026 } })).data!.createSession as any;
    const gone = await gql(DELETE_SESSION, { id: other.id });
    expect(gone.data!.deleteSession).toMatchObject({ success: true, id: other.id });
    expect(codeOf(await gql(DELETE_SESSION, { id: other.id }))).toBe('NOT_FOUND');
  });

  it('answers only administrators of the school', async () => {
    const { school: own, teachers } = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const byTeacher = await s.client.gql(
      CREATE_SESSION,
      { input: { year: 2030 } },
      teachers[0].token,
    );
    expect(codeOf(byTeacher)).toBe('FORBIDDEN');
    const seeded = await s.client.seed({
      school: { email: 'b@school.test', password: 'secondpw' },
    });
    const foreign = await s.client.gql(
      CREATE_SESSION,
      { input: { school: own.id, year: 2030 } },
      seeded.school.token,
    );
    expect(codeOf(foreign)).toBe('FORBIDDEN');
    expect(codeOf(await s.client.gql(CREATE_SESSION, { input: { year: 2030 } }))).toBe(
      'UNAUTHENTICATED',
    );
  });
});

function c(name: string, percentage: number) {
  return { name, percentage, dueDate: null };
}
