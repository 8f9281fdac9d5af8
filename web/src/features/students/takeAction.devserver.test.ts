// @vitest-environment page
import { expect, test, vi } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { GET_STUDENT } from './api/studentPageDocuments';
import { outcomeToast, takeAction, type ActionChoices, type ActionContext } from './takeAction';

vi.setConfig({ testTimeout: 30_000 });

const suite = devserverSuite();

const STUDENT = 'b0000000000000000000000a';
const PARENT = 'f0000000000000000000000a';
const TERM = '70000000000000000000000a';
const SESSION = '50000000000000000000000a';

async function world(points = 90) {
  const seeded = await suite.server.seed({
    school: {
      email: 'head@school.test',
      password: 'secret1',
      houses: [{ id: 'h1', name: 'Red' }],
    },
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      students: [
        {
          id: STUDENT,
          firstName: 'ada',
          lastName: 'obi',
          studentId: 'js001',
          behavioralPoints: points,
          house: ' red ',
        },
      ],
      parents: [{ id: PARENT, name: 'Ngozi Obi', email: 'ngozi@home.test' }],
    },
  });
  const { client } = suite.client(seeded.school.token);
  return { seeded, client };
}

const record = (severity: string) => ({
  student: STUDENT,
  term: TERM,
  date: '2025-02-03T00:00:00.000Z',
  title: 'Fight at break',
  category: 'CONDUCT',
  severity,
  status: 'OPEN',
  description: 'Pushed a classmate.',
  witnesses: [],
  parentNotified: false,
});

const NONE: ActionChoices = {
  notifyStudent: false,
  notifyParents: false,
  deductPoints: false,
  points: '',
  deductHouse: false,
  housePoints: '',
  newStatus: '',
};

const context = (schoolId: string, extra: Partial<ActionContext> = {}): ActionContext => ({
  schoolId,
  student: { id: STUDENT, name: 'Ada Obi' },
  parents: [],
  house: { id: 'h1', name: 'Red' },
  automaticHouseDeduction: false,
  now: () => new Date('2025-02-03T10:00:00Z'),
  ...extra,
});

async function pointsNow(client: Awaited<ReturnType<typeof world>>['client']) {
  const answer = await client.query<{ student: { behavioralPoints: number } }>({
    query: GET_STUDENT,
    variables: { id: STUDENT },
    fetchPolicy: 'network-only',
  });
  return answer.data.student.behavioralPoints;
}

test.each([
  ['the typed number', '20', 'SEVERE', 70],
  ["the severity's points when left empty", '', 'SEVERE', 70],
  ['never below 0', '100', 'MINOR', 0],
])('deducts behaviour points: %s', async (_case, typed, severity, expected) => {
  const { seeded, client } = await world();
  const outcome = await takeAction(
    client,
    record(severity),
    { ...NONE, deductPoints: true, points: typed },
    context(seeded.school.id),
  );
  expect(outcome.failures).toEqual([]);
  expect(await pointsNow(client)).toBe(expected);
});

test('the deduction starts from the points the server holds now', async () => {
  const { seeded, client } = await world(90);
  // Another computer lowers the points after this page read 90.
  await suite.server.control('POST', '/edit', {
    store: 'students',
    id: STUDENT,
    set: { behavioralPoints: 50 },
  });
  await takeAction(
    client,
    record('SEVERE'),
    { ...NONE, deductPoints: true },
    context(seeded.school.id),
  );
  expect(await pointsNow(client)).toBe(30);
});

test('a refused points read stops the deduction instead of counting from 100', async () => {
  const { seeded, client } = await world(90);
  await suite.server.control('POST', '/fail', {
    operation: 'GetStudentPoints',
    code: 'FORBIDDEN',
    message: 'This student is not in your class.',
  });
  const outcome = await takeAction(
    client,
    record('MINOR'),
    { ...NONE, deductPoints: true },
    context(seeded.school.id),
  );
  expect(outcome.failures).toEqual(['update the student (This student is not in your class.)']);
  expect(await suite.server.requests('updateStudent')).toEqual([]);
  expect(await pointsNow(client)).toBe(90);
});

test('takes the default house points off for a MODERATE record, at most 50', async () => {
  const { seeded, client } = await world();
  await takeAction(
    client,
    record('MODERATE'),
    { ...NONE, deductHouse: true },
    context(seeded.school.id),
  );
  await takeAction(
    client,
    record('MINOR'),
    { ...NONE, deductHouse: true, housePoints: '80' },
    context(seeded.school.id),
  );
  const sent = await suite.server.requests('AwardHousePoints');
  expect(sent.map((r) => (r.variables as { amount: number }).amount)).toEqual([-5, -50]);
  expect(sent[0].variables).toMatchObject({ houseId: 'h1', reason: 'Disciplinary: Conduct' });

  // With the school's own deduction on, nothing is sent.
  await takeAction(
    client,
    record('MAJOR'),
    { ...NONE, deductHouse: true },
    context(seeded.school.id, { automaticHouseDeduction: true }),
  );
  expect(await suite.server.requests('AwardHousePoints')).toHaveLength(2);
});

test('notifies the student and the parent and says everything that was done', async () => {
  const { seeded, client } = await world();
  const outcome = await takeAction(
    client,
    record('SEVERE'),
    { ...NONE, deductPoints: true, notifyStudent: true, notifyParents: true },
    context(seeded.school.id, { parents: [{ id: PARENT, name: 'Ngozi Obi' }] }),
  );
  expect(outcomeToast(outcome)).toEqual([
    'success',
    'Disciplinary record created, student notified, parent notified, 20 behaviour points deducted',
  ]);
  const notices = await suite.server.requests('SendNotification');
  expect(notices.map((n) => (n.variables as { input: unknown }).input)).toEqual([
    {
      recipientId: STUDENT,
      recipientModel: 'Student',
      title: 'Disciplinary notice: Fight at break',
      message: 'Pushed a classmate.',
      type: 'ALERT',
    },
    {
      recipientId: PARENT,
      recipientModel: 'Parent',
      title: 'Disciplinary notice: Fight at break',
      message: 'Ada Obi: Pushed a classmate.',
      type: 'ALERT',
    },
  ]);
  const marked = await suite.server.requests('UpdateDisciplinaryRecord');
  expect(marked[0].variables).toMatchObject({
    input: { parentNotified: true, parentNotifiedAt: '2025-02-03T10:00:00.000Z' },
  });
});

test('a failed student notice is listed as not done and the record is kept', async () => {
  const { seeded, client } = await world();
  await suite.server.control('POST', '/fail', {
    operation: 'SendNotification',
    code: 'INTERNAL_SERVER_ERROR',
    message: 'Mail is down',
  });
  const outcome = await takeAction(
    client,
    record('MINOR'),
    { ...NONE, notifyStudent: true },
    context(seeded.school.id),
  );
  const [kind, text] = outcomeToast(outcome);
  expect(kind).toBe('error');
  expect(text).toBe('Disciplinary record created. Not done: notify student (Mail is down)');
  const { records } = await suite.server.control<{ records: unknown[] }>(
    'GET',
    `/records?store=disciplinary_records&school=${seeded.school.id}`,
  );
  expect(records).toHaveLength(1);
});

test('without a record nothing else runs', async () => {
  const { seeded, client } = await world();
  const outcome = await takeAction(
    client,
    { ...record('SEVERE'), title: '' },
    { ...NONE, notifyStudent: true, deductPoints: true },
    context(seeded.school.id),
  );
  expect(outcome.recordError).toBe('Give the record a title.');
  expect(await suite.server.requests('SendNotification')).toEqual([]);
  expect(await pointsNow(client)).toBe(90);
});
