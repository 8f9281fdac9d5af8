// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { HEALTH_VISITS } from '../api/welfareDocuments';
import { NO_PERMISSION_TEXT, PermissionGuard } from '@/ui/permissions';
import { setTeacher } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { SickBayPage } from './SickBayPage';

const suite = devserverSuite();
afterEach(() => cleanup());

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const CLASS = id('c1', 1);
const SECTION = id('a1', 1);
const ADA = id('e0', 1);

const visit = (over: object) => ({
  patientType: 'STUDENT',
  patientId: ADA,
  patientName: 'Ada Obi',
  classLabel: 'JSS 1 A',
  visitedAt: '2026-03-02T09:30:00.000Z',
  complaint: 'Headache',
  temperature: null,
  outcome: 'RESTING',
  guardianNotified: false,
  recordedByName: 'Administrator',
  ...over,
});

async function school(teachers: object[] = []) {
  return suite.server.seed({
    teachers,
    staff: [{ email: 'cook@school.test', firstName: 'Sani', lastName: 'Dan', role: 'COOK' }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [ADA] }],
      students: [
        { id: ADA, firstName: 'ada', lastName: 'obi', studentId: 'HTS/001', class: SECTION },
      ],
      health_visits: [
        visit({
          complaint: 'Stomach ache',
          temperature: 38.4,
          outcome: 'SENT_HOME',
          guardianNotified: true,
          treatment: 'Rest and water',
          notes: '<p>Mother <strong>collected</strong> her</p>',
        }),
        visit({
          patientType: 'STAFF',
          patientName: 'Sani Dan',
          classLabel: null,
          visitedAt: '2026-03-05T11:00:00.000Z',
          complaint: 'Cut finger',
          outcome: 'RETURNED_TO_CLASS',
        }),
      ],
    },
  });
}

const rowOf = (text: string) => screen.getByText(text).closest('tr') as HTMLElement;
const sentSaves = async () =>
  (await suite.server.requests('SaveHealthVisit')).map(
    (r) => r.variables as { id?: string; input: Record<string, unknown> },
  );

async function pick(dialog: ReturnType<typeof within>, typed: string, name: string) {
  fireEvent.change(dialog.getByPlaceholderText('Type a name or student ID'), {
    target: { value: typed },
  });
  fireEvent.click(
    await dialog.findByRole('button', { name: new RegExp(name) }, { timeout: 10_000 }),
  );
}

describe('the sick bay', { timeout: 120_000 }, () => {
  it('lists visits newest first, with who, complaint, outcome and who recorded them', async () => {
    const seeded = await school();
    mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Cut finger'));
    const rows = screen.getAllByRole('row').slice(1);
    expect(rows.map((r) => r.querySelector('strong')?.textContent)).toEqual([
      'Sani Dan',
      'Ada Obi',
    ]);
    const ada = within(rowOf('Stomach ache'));
    expect(ada.getByText('JSS 1 A')).toBeTruthy();
    expect(ada.getByText('38.4 °C')).toBeTruthy();
    expect(ada.getByText('Sent home')).toBeTruthy();
    expect(ada.getByText('Guardian told')).toBeTruthy();
    expect(ada.getByText('Administrator')).toBeTruthy();
    const sani = within(rowOf('Cut finger'));
    expect(sani.getByText('Staff')).toBeTruthy();
    expect(sani.getByText('Returned to class')).toBeTruthy();
    expect(sani.queryByText('Guardian told')).toBeNull();

    fireEvent.click(ada.getByRole('button', { name: 'View' }));
    const view = within(screen.getByRole('dialog', { name: 'Ada Obi' }));
    expect(view.getByText(/· Sent home$/)).toBeTruthy();
    expect(view.getByText('Rest and water')).toBeTruthy();
    expect(view.queryByText('Medication')).toBeNull();
    // Notes are stored rich text, drawn as such.
    expect(view.getByText('collected').tagName).toBe('STRONG');
  });

  it('asks the server with the trimmed search and the midnight of "Since"', async () => {
    const seeded = await school();
    mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Cut finger'));
    fireEvent.change(screen.getByLabelText('Search'), { target: { value: '  sani ' } });
    await until(() => screen.queryByText('Stomach ache') === null);
    fireEvent.change(screen.getByLabelText('Search'), { target: { value: '' } });
    fireEvent.change(screen.getByLabelText('Since'), { target: { value: '2026-03-06' } });
    await until(shows('No visits recorded.'));
    const reads = (await suite.server.requests('HealthVisits')).map((r) => r.variables);
    expect(reads).toContainEqual({ search: 'sani' });
    expect(reads.at(-1)).toEqual({ from: '2026-03-06T00:00:00.000Z' });
  });

  it('records a visit once a person and a complaint are given, sending the temperature as a number', async () => {
    const seeded = await school();
    const channel = mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Cut finger'));
    fireEvent.click(screen.getByRole('button', { name: /Record a visit/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Record a visit' }));
    const save = dialog.getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(dialog.getByLabelText('Complaint'), { target: { value: ' Fever ' } });
    expect(save.disabled).toBe(true);
    await pick(dialog, 'ada', 'Ada Obi');
    expect(save.disabled).toBe(false);
    fireEvent.change(dialog.getByLabelText('Complaint'), { target: { value: '   ' } });
    expect(save.disabled).toBe(true);
    fireEvent.change(dialog.getByLabelText('Complaint'), { target: { value: ' Fever ' } });
    fireEvent.change(dialog.getByLabelText('When'), { target: { value: '2026-03-10T08:15' } });
    fireEvent.change(dialog.getByLabelText('Temperature (°C)'), { target: { value: '37.2' } });
    fireEvent.change(dialog.getByLabelText('Outcome'), { target: { value: 'REFERRED' } });
    fireEvent.change(dialog.getByLabelText('Guardian told'), { target: { value: 'yes' } });
    fireEvent.click(save);
    await until(() => channel.messages.includes('success: Visit recorded'));
    await until(() => screen.queryByRole('dialog') === null);
    await until(shows('Fever'));
    const [sent] = await sentSaves();
    expect(sent).toEqual({
      input: {
        visitedAt: new Date('2026-03-10T08:15').toISOString(),
        complaint: 'Fever',
        temperature: 37.2,
        treatment: '',
        medication: '',
        outcome: 'REFERRED',
        guardianNotified: true,
        notes: '',
        patientType: 'STUDENT',
        patientId: ADA,
      },
    });
    expect(within(rowOf('Fever')).getByText('Referred')).toBeTruthy();
  });

  it('edits a visit without "Who came in", an emptied temperature going as null', async () => {
    const seeded = await school();
    const channel = mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Stomach ache'));
    fireEvent.click(within(rowOf('Stomach ache')).getByRole('button', { name: 'Edit' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Visit: Ada Obi' }));
    expect(dialog.queryByText('Who came in')).toBeNull();
    expect((dialog.getByLabelText('Temperature (°C)') as HTMLInputElement).value).toBe('38.4');
    fireEvent.change(dialog.getByLabelText('Temperature (°C)'), { target: { value: '' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await until(() => channel.messages.includes('success: Visit updated'));
    const [sent] = await sentSaves();
    expect(sent).toMatchObject({
      id: seeded.records.health_visits[0],
      input: { temperature: null, complaint: 'Stomach ache', guardianNotified: true },
    });
    expect(Object.keys(sent.input)).not.toContain('patientId');
    await until(() => within(rowOf('Stomach ache')).queryByText('38.4 °C') === null);
  });

  it('keeps the dialog and what was typed when the server refuses the visit', async () => {
    const seeded = await school();
    const channel = mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Cut finger'));
    fireEvent.click(screen.getByRole('button', { name: /Record a visit/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Record a visit' }));
    await pick(dialog, 'sani', 'Sani Dan');
    fireEvent.change(dialog.getByLabelText('Complaint'), { target: { value: 'Burn' } });
    fireEvent.change(dialog.getByLabelText('Temperature (°C)'), { target: { value: '98.6' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await until(() =>
      channel.messages.includes('error: The temperature must be between 25 and 45 °C.'),
    );
    expect((dialog.getByLabelText('Complaint') as HTMLInputElement).value).toBe('Burn');
    expect(screen.queryByText('Burn')).toBeNull();
  });

  it('deletes a visit after asking', async () => {
    const seeded = await school();
    const channel = mountServerPage(suite, seeded.school.token, <SickBayPage />);
    await until(shows('Cut finger'));
    fireEvent.click(within(rowOf('Cut finger')).getByRole('button', { name: 'Delete' }));
    const question = await screen.findByRole('alertdialog', {
      name: 'Delete the visit by Sani Dan?',
    });
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await until(() => channel.messages.includes('success: Visit deleted'));
    await until(() => screen.queryByText('Cut finger') === null);
    expect(screen.getByText('Stomach ache')).toBeTruthy();
  });

  it('a teacher without MANAGE_HEALTH sees the permission text, and the server refuses the read', async () => {
    const seeded = await school([
      { email: 'plain@school.test', firstName: 'Ben', lastName: 'Eze' },
      {
        email: 'nurse@school.test',
        firstName: 'Ngozi',
        lastName: 'Eze',
        permissions: ['MANAGE_HEALTH'],
      },
    ]);
    const [plain, nurse] = seeded.teachers;
    const guarded = (
      <PermissionGuard role="teacher" permission="MANAGE_HEALTH">
        <SickBayPage role="teacher" />
      </PermissionGuard>
    );
    mountServerPage(suite, plain.token, guarded, {
      prepare: (store) => store.dispatch(setTeacher({ id: plain.id })),
    });
    await until(shows(NO_PERMISSION_TEXT));
    expect(await suite.server.requests('HealthVisits')).toEqual([]);
    const answer = await suite
      .client(plain.token)
      .client.query({ query: HEALTH_VISITS, errorPolicy: 'all', fetchPolicy: 'network-only' });
    expect(answer.errors?.[0]?.extensions?.code).toBe('FORBIDDEN');
    cleanup();
    mountServerPage(suite, nurse.token, guarded, {
      prepare: (store) => store.dispatch(setTeacher({ id: nurse.id })),
    });
    await until(shows('Cut finger'));
  });
});
