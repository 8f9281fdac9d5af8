// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { EMPTY_STUDENT, type StudentFormValues } from '../studentForm';
import { StudentForm } from './StudentForm';

let bridge: SqlBridge;
const SUBJECTS = [
  'Biology',
  'Chemistry',
  'English',
  'Geography',
  'Mathematics',
  'Physics',
  'Yoruba',
];
beforeAll(async () => {
  bridge = await openPageDb();
  for (const [i, name] of SUBJECTS.entries())
    await DB.put('subjects', { id: `sub${i}`, name, schoolId: 'sch1' } as never, { queue: false });
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

// Everything the form asks for but the subjects (five of them) and a guardian.
const ALMOST: StudentFormValues = {
  ...EMPTY_STUDENT,
  firstName: 'Ngozi',
  lastName: 'Okafor',
  nationality: 'Nigerian',
  soo: 'Enugu',
  religion: 'Christian',
  preferredLanguage: 'English',
  hobbies: 'drama',
  dob: '2012-04-01',
  sex: 'FEMALE',
  image: 'https://img.test/p.png',
  studentId: 'OK17',
  classId: 'cl1',
  sectionId: 'sec1',
  subjects: ['sub0', 'sub1', 'sub2', 'sub3', 'sub4'],
  street: '12 Allen Avenue',
  city: 'Ikeja',
  state: 'Lagos',
  bloodType: 'O+',
  genotype: 'AA',
  allergies: 'pollen',
  medicalConditions: 'asthma',
  emergencyContact: '08012345678',
};

const CLASSES = [{ id: 'cl1', name: 'JSS 1', sections: [{ id: 'sec1', section: 'a' }] }];

function Form({ onSubmit, onInvalid }: { onSubmit: () => void; onInvalid: (m: string) => void }) {
  const [values, setValues] = useState(ALMOST);
  return (
    <StudentForm
      values={values}
      onChange={setValues}
      classes={CLASSES as never}
      houses={[]}
      schoolId="sch1"
      isOnline={false}
      allowCandidateSwitch
      offlineNote="Offline"
      submitLabel="Register student"
      busyLabel="Registering…"
      busy={false}
      onSubmit={onSubmit}
      onInvalid={onInvalid}
    />
  );
}

const describedText = (el: Element) =>
  (el.getAttribute('aria-describedby') ?? '')
    .split(' ')
    .map((id) => document.getElementById(id)?.textContent ?? '')
    .join(' ');

test('too few subjects, then no guardian: each is told at its fields and takes the focus', async () => {
  const user = userEvent.setup();
  const onSubmit = vi.fn();
  const onInvalid = vi.fn();
  const world = hookWorld({ online: false });
  render(
    <ApolloProvider
      client={new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' })}
    >
      {world.wrapAll(<Form onSubmit={onSubmit} onInvalid={onInvalid} />)}
    </ApolloProvider>,
  );
  const subjects = await screen.findByRole('group', { name: 'Subjects (5 chosen, at least 6)' });
  await within(subjects).findByRole('checkbox', { name: 'Yoruba' });
  expect(within(subjects).queryByText('Choose at least 6 subjects')).toBeNull();

  await user.click(screen.getByRole('button', { name: 'Register student' }));
  expect(onInvalid).toHaveBeenLastCalledWith('Complete academic info');
  expect(describedText(subjects)).toBe('Choose at least 6 subjects');
  const boxes = within(subjects).getAllByRole('checkbox');
  for (const box of boxes) {
    expect(box.getAttribute('aria-invalid')).toBe('true');
    expect(describedText(box)).toBe('Choose at least 6 subjects');
  }
  // Both refusals show; the subjects come first, so their first box takes focus.
  expect(describedText(screen.getByRole('textbox', { name: 'Full Name' }))).toBe(
    'Add at least one guardian',
  );
  expect(document.activeElement).toBe(boxes[0]);
  // The sixth subject mends it.
  await user.click(within(subjects).getByRole('checkbox', { name: 'Yoruba' }));
  expect(within(subjects).queryByText('Choose at least 6 subjects')).toBeNull();
  expect(boxes[0].getAttribute('aria-invalid')).toBeNull();

  await user.click(screen.getByRole('button', { name: 'Register student' }));
  expect(onInvalid).toHaveBeenLastCalledWith('Add at least one guardian');
  const guardianName = screen.getByRole('textbox', { name: 'Full Name' });
  expect(document.activeElement).toBe(guardianName);
  expect(guardianName.getAttribute('aria-invalid')).toBe('true');
  expect(describedText(guardianName)).toBe('Add at least one guardian');
  expect(onSubmit).not.toHaveBeenCalled();

  // A guardian added by keyboard alone lifts the refusal, and the form is sent.
  await user.keyboard('Ada Okafor');
  await user.click(screen.getByRole('textbox', { name: 'Relationship' }));
  await user.keyboard('Mother');
  await user.click(screen.getByRole('textbox', { name: 'Phone number' }));
  await user.keyboard('08012345678');
  await user.click(screen.getByRole('textbox', { name: 'Full address' }));
  await user.keyboard('1 Road{Enter}');
  expect(screen.getByText('Guardian 1')).toBeTruthy();
  expect(screen.queryByText('Add at least one guardian')).toBeNull();
  await user.click(screen.getByRole('button', { name: 'Register student' }));
  expect(onSubmit).toHaveBeenCalledTimes(1);
});
