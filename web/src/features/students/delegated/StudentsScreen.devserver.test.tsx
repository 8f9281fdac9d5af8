// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import {
  cleanup,
  configure,
  fireEvent,
  render,
  screen,
  waitFor,
  within,
} from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { devserverSuite } from '@test/support/devserverSuite';
import { PAGE_REGISTRY } from '@/shell/pageRegistry';
import { createRoutes } from '@/shell/routes/createRoutes';
import { TEACHER_ROUTES } from '@/shell/routes/roleAreaRoutes';
import { NO_PERMISSION_TEXT } from '@/ui/permissions';
import { setTeacher } from '@/ui/store';

vi.setConfig({ testTimeout: 40_000 });
configure({ asyncUtilTimeout: 15_000 });

const suite = devserverSuite();
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const ADMIN_ROUTE = TEACHER_ROUTES.find((r) => r.path === 'admin')!;
const CLASS_3 = 'c0000000000000000000000a';
const CLASS_12 = 'c0000000000000000000000b';
const RETIRED = 'c0000000000000000000000c';
const SEC_3B = 'a0000000000000000000000a';
const SEC_12A = 'a0000000000000000000000b';
const SEC_OLD = 'a0000000000000000000000c';
const EXAM = 'd0000000000000000000000a';
const PAPER = 'd0000000000000000000000b';

const CLASSES = {
  classes: [
    { id: CLASS_12, name: 'SS 12', status: 'ACTIVE', sections: [SEC_12A] },
    { id: CLASS_3, name: 'SS 3', status: 'ACTIVE', sections: [SEC_3B] },
    { id: RETIRED, name: 'Old', status: 'RETIRED', sections: [SEC_OLD] },
  ],
  class_sections: [
    { id: SEC_12A, class: CLASS_12, section: 'A', students: [] },
    { id: SEC_3B, class: CLASS_3, section: 'B', students: [] },
    { id: SEC_OLD, class: RETIRED, section: 'A', students: [] },
  ],
};

async function open(path: string, permissions: string[], records: Record<string, unknown[]> = {}) {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'kofi@school.test', password: 'secret1', permissions }],
    records: { ...CLASSES, ...records },
  });
  const teacher = seeded.teachers[0];
  const handle = suite.client(teacher.token);
  const harness = storeHarness();
  harness.store.dispatch(setTeacher({ id: teacher.id, schoolId: seeded.school.id }));
  const router = createMemoryRouter(
    [{ path: 'teacher', children: createRoutes([ADMIN_ROUTE], PAGE_REGISTRY) }],
    { initialEntries: [path] },
  );
  render(
    <ApolloProvider client={handle.client}>
      {harness.wrap(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  return { harness, school: seeded.school.id as string };
}

describe('delegated students and admissions', () => {
  // A hundred and thirty-one students seeded and a hundred rows drawn: slow on a busy machine.
  it(
    'lists the first hundred, with the classes in natural order and retired ones left out',
    { timeout: 120_000 },
    async () => {
      const students = Array.from({ length: 131 }, (_, i) => ({
        firstName: `pupil${i}`,
        lastName: 'x',
        studentId: `P/${i}`,
        class: SEC_3B,
      }));
      await open('/teacher/admin/students', ['MANAGE_STUDENTS'], { students });
      expect(
        await screen.findByText('Showing the first 100 of 131. Search to narrow the list.'),
      ).toBeTruthy();
      const classSelect = screen.getByLabelText('Class') as HTMLSelectElement;
      await waitFor(() => expect(classSelect.options.length).toBe(3));
      expect(Array.from(classSelect.options).map((o) => o.textContent)).toEqual([
        'All classes',
        'SS 3 B',
        'SS 12 A',
      ]);
      expect(screen.getAllByRole('button', { name: 'Edit' })).toHaveLength(100);
    },
  );

  it('deactivates a student and says so', async () => {
    const { harness } = await open('/teacher/admin/students', ['MANAGE_STUDENTS'], {
      students: [{ firstName: 'Ada', lastName: 'Obi', studentId: 'A1', class: SEC_3B }],
    });
    const row = (await screen.findByText('Ada Obi')).closest('tr')!;
    fireEvent.click(within(row).getByRole('button', { name: 'Deactivate' }));
    await waitFor(() => expect(harness.toasts).toContainEqual(['success', 'Student deactivated']));
    await waitFor(() =>
      expect(within(screen.getByText('Ada Obi').closest('tr')!).getByText('Inactive')).toBeTruthy(),
    );
  });

  it('makes access codes and copies the unused ones', async () => {
    const written: string[] = [];
    vi.stubGlobal('navigator', {
      ...navigator,
      clipboard: { writeText: async (t: string) => void written.push(t) },
    });
    const code = (c: string, extra: Record<string, unknown>) => ({
      code: c,
      examType: PAPER,
      examTypeId: PAPER,
      maxUses: 1,
      usesCount: 0,
      isActive: true,
      ...extra,
    });
    const { harness } = await open('/teacher/admin/admissions', ['MANAGE_ADMISSIONS'], {
      exams: [{ id: EXAM, name: 'Entrance', category: 'ENTRANCE' }],
      exam_types: [{ id: PAPER, exam: EXAM, type: 'Paper 1' }],
      exam_access_codes: [
        code('READY1', {}),
        code('READY2', { maxUses: 3, usesCount: 2 }),
        code('OFF', { isActive: false }),
        code('USED', { usesCount: 1 }),
        code('OLD', { expiresAt: '2020-01-01T00:00:00.000Z' }),
      ],
    });
    fireEvent.click(await screen.findByRole('tab', { name: 'Access codes' }));
    await screen.findByText('READY1');
    expect(screen.getByText('Switched off')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Copy unused codes' }));
    await waitFor(() =>
      expect(harness.toasts).toContainEqual(['success', '3 unused codes copied']),
    );
    expect(written[0].split('\n').sort()).toEqual(['OLD', 'READY1', 'READY2']);

    fireEvent.change(screen.getByLabelText('How many codes'), { target: { value: '12' } });
    fireEvent.click(screen.getByRole('button', { name: 'Make codes' }));
    await waitFor(() => expect(harness.toasts).toContainEqual(['success', '12 codes made']));
    await waitFor(() => expect(screen.getAllByText('Ready').length).toBe(14));
  });

  it('reports a refused clipboard write as an error, never as copied', async () => {
    vi.stubGlobal('navigator', {
      ...navigator,
      clipboard: { writeText: async () => Promise.reject(new Error('Write permission denied.')) },
    });
    const { harness } = await open('/teacher/admin/admissions', ['MANAGE_ADMISSIONS'], {
      exams: [{ id: EXAM, name: 'Entrance', category: 'ENTRANCE' }],
      exam_types: [{ id: PAPER, exam: EXAM, type: 'Paper 1' }],
      exam_access_codes: [
        { code: 'READY1', examType: PAPER, maxUses: 1, usesCount: 0, isActive: true },
      ],
    });
    fireEvent.click(await screen.findByRole('tab', { name: 'Access codes' }));
    await screen.findByText('READY1');
    fireEvent.click(screen.getByRole('button', { name: 'Copy unused codes' }));
    await waitFor(() =>
      expect(harness.toasts).toContainEqual(['error', 'Write permission denied.']),
    );
    expect(harness.toasts.some(([, m]) => m.includes('copied'))).toBe(false);
  });

  it('adds a new student from Admissions', async () => {
    const { harness } = await open('/teacher/admin/admissions', ['MANAGE_ADMISSIONS']);
    fireEvent.click(await screen.findByRole('button', { name: 'New student' }));
    const dialog = screen.getByRole('dialog', { name: 'New student' });
    // A field's label holds its hint too: match the label's start.
    const fill = (label: string, value: string) =>
      fireEvent.change(within(dialog).getByLabelText(new RegExp(`^${label}`)), {
        target: { value },
      });
    fill('Student ID', 'N/1');
    fill('First name', 'Ife');
    fill('Last name', 'Ola');
    fill('Email', 'ife@x.test');
    expect(
      within(dialog).getByText('Their first password is the last name in small letters.'),
    ).toBeTruthy();
    const save = within(dialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    await waitFor(() =>
      expect((within(dialog).getByLabelText('Class') as HTMLSelectElement).options.length).toBe(3),
    );
    fill('Class', SEC_3B);
    fireEvent.click(save);
    await waitFor(() => expect(harness.toasts).toContainEqual(['success', 'Student added']));
    expect(await screen.findByText('Ife Ola')).toBeTruthy();
  });

  it('shows the guard text to staff without the permission', async () => {
    await open('/teacher/admin/admissions', ['MANAGE_STUDENTS']);
    expect(await screen.findByText(NO_PERMISSION_TEXT)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'New student' })).toBeNull();
  });
});
