// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { SessionsData } from '../sessions';
import { DisciplinaryRecordForm } from './DisciplinaryRecordForm';
import { localPanelRecords } from './panelRecords';
import { TeacherDisciplinaryPanel } from './TeacherDisciplinaryPanel';
import { recordInputOf, witnessList } from './disciplinaryRecordValues';

afterEach(cleanup);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

const apollo = () => new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' });

const TERM = { id: 't1', name: 'First Term' };
const sessions: SessionsData = {
  sessions: [{ id: 's1', year: 2025, label: '2025/2026', terms: [TERM], currentTermId: 't1' }],
  loading: false,
  currentSessionId: 's1',
  termsOf: () => [TERM],
  termIdsOf: () => ['t1'],
  sessionOfTerm: (id) =>
    id === 't1'
      ? { id: 's1', year: 2025, label: '2025/2026', terms: [TERM], currentTermId: 't1' }
      : null,
};

const ADA = { id: 'stu1', firstName: 'Ada', lastName: 'Obi', studentId: 'JS001' };

describe('the record form', () => {
  const renderForm = (props: Partial<Parameters<typeof DisciplinaryRecordForm>[0]>) => {
    const onSave = vi.fn();
    render(
      <DisciplinaryRecordForm
        sessionTerms={sessions}
        onClose={() => undefined}
        onSave={onSave}
        now={() => new Date('2025-03-04T22:00:00Z')}
        {...props}
      />,
    );
    return onSave;
  };
  const title = () => screen.getByLabelText('Title *');
  const save = () => screen.getByRole('button', { name: 'Create record' });

  test.each([
    ['no student', { defaultTermId: 't1' }, 'Fight'],
    ['no term', { lockedStudent: ADA }, 'Fight'],
    ['a blank title', { lockedStudent: ADA, defaultTermId: 't1' }, '   '],
  ])('keeps save disabled with %s', async (_case, props, typed) => {
    renderForm(props);
    fireEvent.change(title(), { target: { value: typed } });
    await waitFor(() => expect(screen.getByLabelText('Session *')).toHaveProperty('value', 's1'));
    expect(save()).toHaveProperty('disabled', true);
  });

  test('hands over the record with the witnesses cut at commas', async () => {
    const onSave = renderForm({ lockedStudent: ADA, defaultTermId: 't1' });
    expect(screen.getByLabelText('Student')).toHaveProperty('value', 'Ada Obi (JS001)');
    fireEvent.change(title(), { target: { value: '  Fight at break ' } });
    fireEvent.change(screen.getByLabelText('Witnesses (comma-separated)'), {
      target: { value: 'a, ,b' },
    });
    fireEvent.change(screen.getByLabelText('Severity'), { target: { value: 'MAJOR' } });
    await waitFor(() => expect(save()).toHaveProperty('disabled', false));
    fireEvent.click(save());
    expect(onSave).toHaveBeenCalledWith({
      student: 'stu1',
      term: 't1',
      date: '2025-03-04T00:00:00.000Z',
      title: 'Fight at break',
      category: 'CONDUCT',
      severity: 'MAJOR',
      status: 'OPEN',
      witnesses: ['a', 'b'],
      parentNotified: false,
    });
  });

  test('takes the default term the caller learns once the sessions are read', async () => {
    const props = { onClose: () => undefined, onSave: () => undefined, lockedStudent: ADA };
    const loading = { ...sessions, sessions: [], loading: true };
    const { rerender } = render(<DisciplinaryRecordForm {...props} sessionTerms={loading} />);
    rerender(<DisciplinaryRecordForm {...props} sessionTerms={sessions} defaultTermId="t1" />);
    await waitFor(() => expect(screen.getByLabelText('Term *')).toHaveProperty('value', 't1'));
  });

  test('shows the caller fields with the chosen severity', () => {
    renderForm({ extraFields: (severity) => <p>{`extra for ${severity}`}</p> });
    expect(screen.getByText('extra for MINOR')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Severity'), { target: { value: 'SEVERE' } });
    expect(screen.getByText('extra for SEVERE')).toBeTruthy();
  });
});

test('texts left blank are left out and witnesses drop empty names', () => {
  expect(witnessList('Ada, , Musa ,')).toEqual(['Ada', 'Musa']);
  const input = recordInputOf(
    {
      student: ADA,
      sessionId: 's1',
      termId: 't1',
      day: '2025-01-02',
      title: 'x',
      category: 'OTHER',
      severity: 'MINOR',
      status: 'OPEN',
      description: '  ',
      actionTaken: ' Called home ',
      resolution: '',
      witnesses: '',
      parentNotified: true,
    },
    'r9',
  );
  expect(input).toEqual({
    id: 'r9',
    student: 'stu1',
    term: 't1',
    date: '2025-01-02T00:00:00.000Z',
    title: 'x',
    category: 'OTHER',
    severity: 'MINOR',
    status: 'OPEN',
    actionTaken: 'Called home',
    witnesses: [],
    parentNotified: true,
  });
});

test('the local records follow the student, the class the student is in now, and the term', () => {
  const records = [
    { id: 'd1', studentId: 'stu1', termId: 't1', date: '2025-01-02T00:00:00.000Z', title: 'A' },
    { id: 'd2', studentId: 'stu2', termId: 't1', date: '2025-01-05T00:00:00.000Z', title: 'B' },
    { id: 'd3', studentId: 'stu1', termId: 't2', date: '2025-01-09T00:00:00.000Z', title: 'C' },
    { id: 'd4', studentId: 'stu1', termId: 't1', date: '2025-01-10T00:00:00.000Z', _deleted: 1 },
  ];
  const students = [
    { id: 'stu1', firstName: 'ada', lastName: 'obi', classId: 'secA' },
    { id: 'stu2', firstName: 'musa', lastName: 'bello', classId: 'secB' },
  ];
  const terms = [TERM, { id: 't2', name: 'Second Term' }];
  const ids = (f: Parameters<typeof localPanelRecords>[3]) =>
    localPanelRecords(records, students, terms, f).map((r) => r.id);
  expect(ids({ classId: 'secA' })).toEqual(['d3', 'd1']);
  expect(ids({ classId: 'secA', termId: 't1' })).toEqual(['d1']);
  expect(ids({ studentId: 'stu2' })).toEqual(['d2']);
  expect(localPanelRecords(records, students, terms, { studentId: 'stu1' })[0].term).toEqual({
    id: 't2',
    name: 'Second Term',
  });
});

test('offline, the panel reads the records saved on this computer and says so', async () => {
  await DB.put('terms', { id: 't1', name: 'First Term', sessionId: 's1' } as never, {
    queue: false,
  });
  await DB.put(
    'students',
    { id: 'stu1', firstName: 'ada', lastName: 'obi', studentId: 'js001', class: 'secA' } as never,
    { queue: false },
  );
  await DB.put(
    'disciplinary_records',
    {
      id: 'd1',
      student: 'stu1',
      term: 't1',
      date: '2025-02-03T00:00:00.000Z',
      title: 'Late to assembly',
      category: 'ATTENDANCE',
      severity: 'MODERATE',
      status: 'OPEN',
      witnesses: ['Mr Bello'],
    } as never,
    { queue: false },
  );
  const world = hookWorld({ online: false });
  render(
    <ApolloProvider client={apollo()}>
      {world.wrapAll(<TeacherDisciplinaryPanel classId="secA" termId="t1" />)}
    </ApolloProvider>,
  );
  expect(
    await screen.findByText("You're offline. Showing the records saved on this computer."),
  ).toBeTruthy();
  expect(screen.getByText('Obi Ada')).toBeTruthy();
  expect(screen.getByRole('heading', { name: 'Late to assembly' })).toBeTruthy();
  expect(screen.getByText('Mr Bello')).toBeTruthy();

  fireEvent.change(screen.getByLabelText('Severity'), { target: { value: 'SEVERE' } });
  expect(await screen.findByText('No disciplinary records for this term.')).toBeTruthy();
});
