import { expect, test } from 'vitest';
import { DEFAULT_GRADE_SYSTEM, gradeRemarkFor } from '@tvh/common/grades/gradeScale';
import { linkedParentsOf } from '../../ui/discipline';
import { ageInYears } from '@tvh/common/naming/ageInYears';
import { convertProblem } from './components/ConvertCandidateForm';
import { messageSentText } from './components/StudentActions';
import { parentNameOf } from './pages/ParentLinksPage';
import {
  houseChipText,
  mergeStudentRecord,
  performanceChip,
  subjectCount,
} from './studentPageRecord';
import { matchHouse } from './takeAction';

test('the server field wins unless it is null; awards, isActive and status have defaults', () => {
  const merged = mergeStudentRecord(
    { id: 's1', phone: '0801', email: 'a@b.test', awards: ['local'], externalExamTypeId: 'x1' },
    { id: 's1', phone: null, email: 'new@b.test', isActive: null },
  );
  expect(merged).toMatchObject({
    phone: '0801',
    email: 'new@b.test',
    awards: ['local'],
    isActive: true,
    status: 'ACTIVE',
    externalExamType: { id: 'x1' },
  });
  expect(mergeStudentRecord({ id: 's1', isActive: 0 }, null)?.isActive).toBe(false);
  expect(mergeStudentRecord(null, null)).toBeNull();
});

const sevenIds = ['a', 'b', 'c', 'd', 'e', 'f', 'g'];

test.each([
  // Registered offline: the local table gave the count its default 0.
  ['local copy only', { subjectIds: sevenIds, noOfSubjects: 0 }, null, 7],
  [
    'synced, the server answering no count',
    { subjectIds: sevenIds, noOfSubjects: null },
    { subjects: sevenIds.map((id) => ({ id })), noOfSubjects: null },
    7,
  ],
  ['a count with no list', { noOfSubjects: 4 }, null, 4],
  ['an empty list', { subjectIds: [], noOfSubjects: 0 }, { subjects: [] }, 0],
  ['nothing known', { noOfSubjects: null }, null, 0],
])('subjects counted: %s', (_case, local, server, count) => {
  expect(subjectCount(mergeStudentRecord({ id: 's1', ...local }, server)!)).toBe(count);
});

test('born 2011-09-10 and seen on 2025-08-20 (UTC) is 13', () => {
  expect(ageInYears('2011-09-10', new Date('2025-08-20T12:00:00Z'))).toBe(13);
});

test.each([
  [59.5, DEFAULT_GRADE_SYSTEM, { text: 'Very Good Student', tone: 'info' }],
  [44, DEFAULT_GRADE_SYSTEM, { text: 'Weak Student', tone: 'warn' }],
  [90, DEFAULT_GRADE_SYSTEM, { text: 'Excellent Student', tone: 'ok' }],
  [30, DEFAULT_GRADE_SYSTEM, { text: 'Fail Student', tone: 'bad' }],
  [-1, DEFAULT_GRADE_SYSTEM, null],
  [null, DEFAULT_GRADE_SYSTEM, null],
  [
    80,
    [
      ['50 - 100', 'P', 'Pass'],
      ['0 - 49', 'F', 'Fail'],
    ],
    { text: 'Pass Student', tone: 'ok' },
  ],
])('the header chip for %s', (average, scale, expected) => {
  expect(performanceChip(average, (score) => gradeRemarkFor(score, scale))).toEqual(expected);
});

test('a house matches trimmed and in any case; no school house means no choice', () => {
  const houses = [
    { id: 'h1', name: 'Red ' },
    { id: 'h2', name: 'Blue' },
  ];
  expect(matchHouse('  RED', houses)?.id).toBe('h1');
  expect(matchHouse('Green', houses)).toBeNull();
  expect(matchHouse('', houses)).toBeNull();
});

test('conversion asks for a class and section, then a subject, then an address', () => {
  const good = {
    classId: 'c1',
    sectionId: 's1',
    subjects: ['m'],
    street: '12 Road',
    city: 'Jos',
    state: 'Plateau',
  };
  expect(convertProblem({ ...good, sectionId: '' })).toBe('Select a class and section.');
  expect(convertProblem({ ...good, subjects: [] })).toBe('Select at least one subject.');
  expect(convertProblem({ ...good, street: 'Rd 1' })).not.toBeNull();
  expect(convertProblem(good)).toBeNull();
});

test('message toasts and the parents kept for a student', () => {
  expect(messageSentText(1)).toBe('Message sent');
  expect(messageSentText(3)).toBe('Message sent to 3 people');
  const links = [
    { parent: { id: 'p1', name: 'Ngozi' }, student: { id: 's1' } },
    { parent: { id: 'p1', name: 'Ngozi' }, student: { id: 's1' } },
    { parent: { id: 'p2', name: 'Sani' }, student: { id: 's2' } },
  ];
  expect(linkedParentsOf(links, 's1')).toEqual([{ id: 'p1', name: 'Ngozi' }]);
});

test('a link without a parent name takes it from the parent list, else "Unknown parent"', () => {
  const parents = [{ id: 'p1', name: 'Ngozi Obi' }];
  expect(parentNameOf({ id: 'l1', parent: { id: 'p1', name: '' } }, parents)).toBe('Ngozi Obi');
  expect(parentNameOf({ id: 'l2', parent: { id: 'p9' } }, parents)).toBe('Unknown parent');
  expect(parentNameOf({ id: 'l3', parent: { id: 'p9', name: 'Own' } }, parents)).toBe('Own');
});

test.each([
  ['red', 'Red House'],
  ['  blue ', 'Blue House'],
  ['Red House', 'Red House'],
  ['GREEN HOUSE', 'Green House'],
  ['Lighthouse', 'Lighthouse House'],
])('the house %j reads %j', (house, text) => {
  expect(houseChipText(house)).toBe(text);
});
