// @vitest-environment page
import '@test/support/matchMedia';
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useLocation } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { setTeacher } from '@/ui/store/personSlices';
import { settingsServer, settingsWorld, type SettingsWorld } from '@test/support/settingsWorld';
import { cardId } from '../sections';
import { TEACHER_SECTIONS } from '../teacherSections';
import { TEACHER_PREFS_KEY } from '../teacherPrefs';
import { TeacherSettings } from './TeacherSettings';

const SECTION = 'aaaaaaaaaaaaaaaaaaaaaaaa';
const SUBJECT = 'dddddddddddddddddddddddd';
const PASSWORD = 'hook-test-password';
const OFFLINE_SUFFIX = " — offline, will sync when you're back online";

let world: SettingsWorld | null = null;
const ctx = settingsServer({
  teachers: [
    {
      email: 'tess@school.test',
      password: 'teachpass1',
      firstName: 'tess',
      lastName: 'ADE',
      classSectionId: SECTION,
      subjects: [{ subject: SUBJECT, classes: [SECTION] }],
    },
  ],
});

const teacherId = () => ctx.seeded.teachers[0].id;

beforeEach(async () => {
  await DB._getDb()!.execute('DELETE FROM teachers');
  await DB._getDb()!.execute('DELETE FROM sync_log');
  Element.prototype.scrollIntoView = vi.fn();
  localStorage.clear();
});
afterEach(() => {
  vi.restoreAllMocks();
});

function ShowPath() {
  return <output data-testid="path">{useLocation().pathname}</output>;
}

async function open(extra: Record<string, unknown> = {}, online = true, stores: string[] = []) {
  const teacher = {
    id: teacherId(),
    email: 'tess@school.test',
    role: 'teacher',
    firstName: 'tess',
    lastName: 'ADE',
    phone: '',
    status: 'APPROVED',
    subjects: [SUBJECT],
    classSectionId: SECTION,
    // The version the server holds, as a pull would have brought it.
    updatedAt: (await stored()).updatedAt,
    ...extra,
  };
  await DB.put('teachers', teacher, { queue: false });
  world = settingsWorld({
    handle: ctx.teacherClient(),
    school: { id: ctx.seeded.school.id },
    teacher,
    online,
    // By default no store syncs: the engine's own pull would race the page for the record.
    stores,
  });
  world.show(
    <>
      <TeacherSettings />
      <ShowPath />
    </>,
  );
  return world;
}

const card = (id: string) => document.getElementById(cardId(id)) as HTMLElement;
const toasts = () =>
  world!.toasts
    .map(([kind, text]) => `${kind}: ${text}`)
    .filter((t) => !t.includes('plugin:') && !t.startsWith('loading:'));
const LONG = { timeout: 40_000 };
const pending = async () =>
  (await DB.getPendingChanges('teachers', 100)).filter((c) => c.recordId === teacherId());
const stored = async () => {
  const { records } = (await ctx.server.control(
    'GET',
    `/records?store=teachers&school=${ctx.seeded.school.id}`,
  )) as { records: Array<Record<string, unknown>> };
  return records.find((r) => r.id === teacherId())!;
};

function type(scope: HTMLElement, label: string | RegExp, value: string) {
  fireEvent.change(within(scope).getByLabelText(label), { target: { value } });
}
const press = (scope: HTMLElement, name: string | RegExp) =>
  fireEvent.click(within(scope).getAllByRole('button', { name })[0]);
/** The value a read-only field shows. */
const shown = (scope: HTMLElement, label: string) =>
  within(scope).getByText(label, { selector: 'span' }).nextElementSibling?.textContent;

describe('frame and sidebar', { timeout: 60_000 }, () => {
  it('lists the ten sections in order, the cards in the same order, and who the teacher is', async () => {
    await open({ title: 'Mrs', department: 'SOCIAL_STUDIES' });
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    expect(
      within(nav)
        .getAllByRole('button')
        .map((b) => b.textContent?.replace('›', '')),
    ).toEqual(TEACHER_SECTIONS.map((s) => s.label));
    const cards = [
      ...document.querySelectorAll('[aria-label="Settings sections"] section[id^="settings-"]'),
    ].map((c) => c.id);
    expect(cards).toEqual(TEACHER_SECTIONS.map((s) => cardId(s.id)));
    expect(within(nav).getByText('Mrs Tess Ade')).toBeTruthy();
    expect(within(nav).getByText('Social Studies')).toBeTruthy();
    expect(within(nav).getByText('TA')).toBeTruthy();
    expect(within(nav).getByText('Online')).toBeTruthy();
    fireEvent.click(within(nav).getByRole('button', { name: 'Documents' }));
    expect((Element.prototype.scrollIntoView as ReturnType<typeof vi.fn>).mock.contexts[0]).toBe(
      card('documents'),
    );
  });

  it('without a record the sidebar reads "Teacher" twice', async () => {
    const w = await open();
    act(() => void w.store.dispatch(setTeacher({})));
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    expect(within(nav).getAllByText('Teacher')).toHaveLength(2);
  });
});

describe('profile', { timeout: 90_000 }, () => {
  it('offline: queues the fields, keeps subjects and class in the store and here, and sends them once online', async () => {
    const w = await open({}, false, ['teachers']);
    const profile = card('profile');
    press(profile, 'Edit');
    type(profile, 'Title', '  Dr ');
    type(profile, 'Phone', '0803 111 2222');
    type(profile, 'Specialization', '');
    press(profile, 'Save Profile');
    await waitFor(() => expect(toasts()).toContain(`success: Profile updated${OFFLINE_SUFFIX}`));
    const queued = await pending();
    expect(queued).toHaveLength(1);
    expect(queued[0].payload).toEqual({
      id: teacherId(),
      title: 'Dr',
      firstName: 'tess',
      lastName: 'ADE',
      phone: '0803 111 2222',
    });
    expect(w.store.getState().teacher.teacher).toMatchObject({
      phone: '0803 111 2222',
      title: 'Dr',
      subjects: [SUBJECT],
      classSectionId: SECTION,
    });
    await waitFor(async () =>
      // The row keeps the subjects under its own column name.
      expect(await DB.get('teachers', teacherId())).toMatchObject({
        title: 'Dr',
        subjectIds: [SUBJECT],
        classSectionId: SECTION,
        isDirty: 1,
      }),
    );
    expect(within(profile).getByText('0803 111 2222')).toBeTruthy();

    act(() => w.setOnline(true));
    await w.engine().syncAll();
    await waitFor(
      async () => expect(await stored()).toMatchObject({ phone: '0803 111 2222' }),
      LONG,
    );
    expect(await stored()).toMatchObject({ title: 'Dr', classSectionId: SECTION });
    expect(await pending()).toEqual([]);
  });

  it('online: the server holds the change and its answer joins the record held', async () => {
    const w = await open({ department: 'MATHEMATICS', sex: 'FEMALE' });
    const profile = card('profile');
    press(profile, 'Edit');
    type(profile, 'Phone', '0801');
    type(profile, 'Qualification', 'B.Ed Mathematics');
    press(profile, 'Save Profile');
    await waitFor(() => expect(toasts()).toContain('success: Profile updated'), LONG);
    const [sent] = await ctx.server.requests('UpdateTeacher');
    expect(sent.variables).toEqual({
      input: {
        id: teacherId(),
        title: '',
        firstName: 'tess',
        lastName: 'ADE',
        phone: '0801',
        sex: 'FEMALE',
        department: 'MATHEMATICS',
        qualification: 'B.Ed Mathematics',
      },
    });
    expect(await stored()).toMatchObject({ phone: '0801', qualification: 'B.Ed Mathematics' });
    expect(w.store.getState().teacher.teacher).toMatchObject({
      phone: '0801',
      email: 'tess@school.test',
      subjects: [SUBJECT],
      classSectionId: SECTION,
    });
    expect(await pending()).toEqual([]);
    expect(within(profile).queryByLabelText('Phone')).toBeNull();
  });

  it('reads "Not set" and title-cased names; "Cancel" leaves edit mode with the stored values', async () => {
    await open({ address: { street: '4 bank ROAD', city: 'jos', state: '' } });
    const profile = card('profile');
    expect(shown(profile, 'Phone')).toBe('Not set');
    expect(shown(profile, 'First name')).toBe('Tess');
    expect(shown(profile, 'Last name')).toBe('Ade');
    const personal = card('personal');
    expect(shown(personal, 'Street')).toBe('4 Bank Road');
    expect(shown(personal, 'City')).toBe('Jos');
    expect(shown(personal, 'State')).toBe('Not set');
    press(profile, 'Edit');
    type(profile, 'First name', 'Changed');
    press(profile, 'Cancel');
    expect(within(profile).queryByLabelText('First name')).toBeNull();
    expect(shown(profile, 'First name')).toBe('Tess');
    expect(await ctx.server.requests('UpdateTeacher')).toEqual([]);
  });

  it('a photo cancelled in the field brings the stored photo back, and the save keeps it', async () => {
    await open({ image: 'https://x.test/me.png' });
    const profile = card('profile');
    press(profile, 'Edit');
    const field = () => within(profile).getByAltText('Selected') as HTMLImageElement;
    expect(field().src).toBe('https://x.test/me.png');
    press(profile, 'Remove');
    expect(field().src).toBe('https://x.test/me.png');
    press(profile, 'Save Profile');
    await waitFor(() => expect(toasts()).toContain('success: Profile updated'), LONG);
    const [sent] = await ctx.server.requests('UpdateTeacher');
    expect(sent.variables).toMatchObject({ input: { image: 'https://x.test/me.png' } });
  });
});

describe('record sections', { timeout: 90_000 }, () => {
  it('bank details: the number masked when not editing, the tip, and the whole object sent', async () => {
    await open({
      bankDetails: { accountName: 'tess ade', accountNumber: '2233445566', bankName: 'first' },
    });
    const bank = card('bank');
    expect(shown(bank, 'Account number')).toBe('•••• •••• 5566');
    expect(shown(bank, 'Account name')).toBe('Tess Ade');
    expect(within(bank).queryByText('2233445566')).toBeNull();
    expect(within(bank).getByRole('note').textContent).toBe(
      'Bank details are stored securely and used for payroll only. This information is not shared with anyone outside of administration.',
    );
    press(bank, 'Edit');
    type(bank, 'Bank name', 'Union');
    press(bank, 'Save');
    await waitFor(() => expect(toasts()).toContain('success: Bank details updated'), LONG);
    const [sent] = await ctx.server.requests('UpdateTeacher');
    expect(sent.variables).toEqual({
      input: {
        id: teacherId(),
        bankDetails: { accountName: 'tess ade', accountNumber: '2233445566', bankName: 'Union' },
      },
    });
  });

  it('emergency contact offline: the whole object queued with its own text', async () => {
    await open({}, false);
    const emergency = card('emergency');
    press(emergency, 'Edit');
    type(emergency, 'Name', 'Ada Ade');
    type(emergency, 'Relationship', 'Sister');
    press(emergency, 'Save');
    await waitFor(() =>
      expect(toasts()).toContain(`success: Emergency contact updated${OFFLINE_SUFFIX}`),
    );
    const [queued] = await pending();
    expect(queued.payload).toEqual({
      id: teacherId(),
      emergencyContact: {
        name: 'Ada Ade',
        phone: '',
        relationship: 'Sister',
        email: '',
        address: '',
      },
    });
  });
});

const pad = (n: number) => String(n).padStart(2, '0');
const dayFromToday = (days: number) => {
  const now = new Date();
  const d = new Date(now.getFullYear(), now.getMonth(), now.getDate() + days);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
};
const doc = (id: string, name: string, extra: Record<string, unknown> = {}) => ({
  id,
  name,
  type: 'CERTIFICATE',
  url: `https://files.test/${id}.pdf`,
  ...extra,
});

describe('documents', { timeout: 90_000 }, () => {
  const row = (name: string) => within(card('documents')).getByText(name).closest('li')!;

  it('chips by calendar day, and only web addresses are links', async () => {
    await open({
      documents: [
        doc('a', 'In 45 days', { expiryDate: dayFromToday(45) }),
        doc('b', 'Today', { expiryDate: dayFromToday(0) }),
        doc('c', 'In 90 days', { expiryDate: dayFromToday(90) }),
        doc('d', 'Three days ago', { expiryDate: dayFromToday(-3) }),
        doc('e', 'Script', { url: 'javascript:alert(1)' }),
      ],
    });
    const chips: Array<[string, string | null]> = [
      ['In 45 days', 'Expires soon'],
      ['Today', 'Expires soon'],
      ['In 90 days', null],
      ['Three days ago', 'Expired'],
      ['Script', null],
    ];
    for (const [name, chip] of chips) {
      const text = row(name).textContent ?? '';
      expect([
        name,
        text.includes('Expires soon')
          ? 'Expires soon'
          : text.includes('Expired')
            ? 'Expired'
            : null,
      ]).toEqual([name, chip]);
    }
    expect(within(row('Script')).queryByRole('link')).toBeNull();
    const link = within(row('Today')).getByRole('link', { name: 'Open Today' });
    expect(link.getAttribute('href')).toBe('https://files.test/b.pdf');
    expect(link.getAttribute('target')).toBe('_blank');
    expect(within(row('Today')).getByText(/^Certificate · PDF · Expires /)).toBeTruthy();
  });

  it('adds a document: a name and a file or link are needed, the line reads its type, file type and expiry', async () => {
    await open({ documents: [doc('a', 'National ID', { type: 'IDENTITY' })] });
    const docs = card('documents');
    press(docs, 'Manage');
    press(docs, 'Add a document');
    press(docs, 'Add document');
    expect(within(docs).getByRole('alert').textContent).toBe('Document name is required');
    type(docs, 'Name', '  B.Ed Certificate ');
    press(docs, 'Add document');
    expect(within(docs).getByRole('alert').textContent).toBe('Upload a file or provide a link');
    expect(within(docs).getAllByRole('listitem')).toHaveLength(1);
    type(docs, 'Or a link to the document', 'https://x.test/cert.docx?v=3');
    type(docs, /^Expiry date/, '2031-01-05');
    press(docs, 'Add document');
    expect(within(docs).getByText('Certificate · DOCX · Expires 05 Jan 2031')).toBeTruthy();
    press(docs, 'Save Documents');
    await waitFor(() => expect(toasts()).toContain('success: Documents updated'), LONG);
    const [sent] = await ctx.server.requests('UpdateTeacher');
    const documents = (sent.variables as { input: { documents: Array<Record<string, unknown>> } })
      .input.documents;
    expect(documents[0]).toEqual(doc('a', 'National ID', { type: 'IDENTITY' }));
    expect(documents[1]).toEqual({
      id: expect.stringMatching(/^[0-9a-f-]{36}$/),
      name: 'B.Ed Certificate',
      type: 'CERTIFICATE',
      url: 'https://x.test/cert.docx?v=3',
      fileType: 'docx',
      expiryDate: '2031-01-05',
      uploadedAt: expect.stringMatching(/^\d{4}-\d{2}-\d{2}T/),
    });
    expect(documents[1].id).not.toBe('a');
    expect((await stored()).documents).toHaveLength(2);
  });

  it('"Cancel" restores the stored list; with none, "Add documents" opens edit mode', async () => {
    await open({ documents: [doc('a', 'National ID')] });
    const docs = card('documents');
    press(docs, 'Manage');
    press(docs, 'Remove document');
    expect(within(docs).queryByText('National ID')).toBeNull();
    press(docs, 'Cancel');
    expect(within(docs).getByText('National ID')).toBeTruthy();
    expect(await ctx.server.requests('UpdateTeacher')).toEqual([]);
  });

  it('with no documents: the empty text and " Add documents"', async () => {
    await open();
    const docs = card('documents');
    expect(within(docs).getByText('No documents uploaded yet')).toBeTruthy();
    press(docs, 'Add documents');
    expect(within(docs).getByRole('button', { name: 'Add a document' })).toBeTruthy();
  });
});

describe('app preferences', { timeout: 60_000 }, () => {
  const select = (label: string) =>
    within(card('app')).getByLabelText(new RegExp(`^${label}`)) as HTMLSelectElement;
  const prefs = () => JSON.parse(localStorage.getItem(TEACHER_PREFS_KEY) ?? 'null');

  it('a change is written at once over the defaults', async () => {
    await open();
    fireEvent.change(select('Sync interval'), { target: { value: '10' } });
    expect(prefs()).toMatchObject({ syncIntervalMin: 10, defaultTab: 'dashboard', autoSync: true });
    fireEvent.click(within(card('app')).getByRole('switch', { name: /Compact view/ }));
    expect(prefs()).toMatchObject({ syncIntervalMin: 10, compactView: true });
  });

  it.each([
    ['{not json', false],
    [JSON.stringify({ compactView: true }), true],
    [JSON.stringify({ syncIntervalMin: 7, defaultTab: 'nowhere' }), false],
  ])('stored %s shows "5 min", "Dashboard" and compact %s', async (value, compact) => {
    localStorage.setItem(TEACHER_PREFS_KEY, value);
    await open();
    expect(select('Sync interval').selectedOptions[0].textContent).toBe('5 min');
    expect(select('Default landing tab').selectedOptions[0].textContent).toBe('Dashboard');
    const app = card('app');
    expect(
      (within(app).getByRole('switch', { name: /Compact view/ }) as HTMLInputElement).checked,
    ).toBe(compact);
    expect(
      (within(app).getByRole('switch', { name: /Background auto-sync/ }) as HTMLInputElement)
        .checked,
    ).toBe(true);
  });

  it('a write the computer refuses changes nothing on screen', async () => {
    await open();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    fireEvent.change(select('Default landing tab'), { target: { value: 'questions' } });
    expect(select('Default landing tab').value).toBe('dashboard');
    expect(localStorage.getItem(TEACHER_PREFS_KEY)).toBeNull();
  });
});

describe('password', { timeout: 90_000 }, () => {
  function fill(current: string, next: string, confirm: string) {
    const security = card('security');
    type(security, 'Current password', current);
    type(security, 'New password', next);
    type(security, 'Confirm new password', confirm);
    press(security, 'Update Password');
    return security;
  }

  it.each([
    ['', 'longenough1', 'longenough1', 'All fields are required'],
    ['teachpass1', 'short1', 'short1', 'New password must be at least 8 characters'],
    ['teachpass1', 'longenough1', 'longenough2', 'Passwords do not match'],
  ])('refuses %j / %j / %j under the form', async (current, next, confirm, message) => {
    await open();
    const security = fill(current, next, confirm);
    expect(await within(security).findByRole('alert')).toHaveProperty('textContent', message);
    expect(await ctx.server.requests('TeacherPasswordUpdate')).toEqual([]);
  });

  it("re-keys this computer's data with the new password and the teacher's id", async () => {
    await open();
    const rotate = vi.spyOn(DB, 'rotateKeys');
    const security = fill('teachpass1', 'newpass123', 'newpass123');
    await waitFor(() => expect(toasts()).toContain('success: Password changed successfully'), LONG);
    expect(rotate).toHaveBeenCalledWith('newpass123', teacherId());
    expect((within(security).getByLabelText('Current password') as HTMLInputElement).value).toBe(
      '',
    );
    DB.clearSession();
    DB.setPassword('newpass123');
    await DB.deriveKey(teacherId());
    expect(await DB.get('teachers', teacherId())).toMatchObject({ id: teacherId() });
    await DB.rotateKeys(PASSWORD, 'u1');
  });

  it('a failed re-key says so, and the old password still opens this computer', async () => {
    await open();
    vi.spyOn(DB, 'rotateKeys').mockRejectedValueOnce(new Error('database is locked'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const security = fill('teachpass1', 'newpass123', 'newpass123');
    await waitFor(
      () =>
        expect(toasts()).toContain(
          'error: Password changed on the server, but this computer still unlocks with your old password (database is locked).',
        ),
      LONG,
    );
    expect(toasts()).not.toContain('success: Password changed successfully');
    expect(error).toHaveBeenCalledWith(
      '[TeacherSettings] rotateKeys failed:',
      'database is locked',
    );
    expect((within(security).getByLabelText('New password') as HTMLInputElement).value).toBe('');
    DB.clearSession();
    DB.setPassword(PASSWORD);
    await DB.deriveKey('u1');
    expect(await DB.get('teachers', teacherId())).toMatchObject({ id: teacherId() });
  });

  it("the server's refusal of a wrong current password shows under the form", async () => {
    await open();
    const security = fill('not-it', 'newpass123', 'newpass123');
    expect(await within(security).findByRole('alert', {}, LONG)).toHaveProperty(
      'textContent',
      'Current password is incorrect',
    );
  });
});

describe('sync, account and session', { timeout: 60_000 }, () => {
  it('offline "Sync now" cannot run; the Sync Centre and the backup panel are there', async () => {
    await open({}, false);
    const sync = card('sync');
    expect(
      (within(sync).getByRole('button', { name: 'Sync now' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    expect(
      within(sync).getByText('Changes are saved locally and will sync when you reconnect'),
    ).toBeTruthy();
    expect(within(sync).getByText('Local Database')).toBeTruthy();
    expect(within(sync).getByRole('heading', { name: 'Export a backup' })).toBeTruthy();
    press(sync, /Open the Sync Centre/);
    expect(screen.getByTestId('path').textContent).toBe('/teacher/sync');
  });

  it.each([
    [{}, 'Teacher', 'Approved', /\bok\b|_ok_/],
    [{ staffType: 'TEACHER', status: 'PENDING' }, 'Teacher', 'Pending', /\bwarn\b|_warn_/],
  ])('account of %j: staff type %s, status %s', async (extra, staffType, status, tone) => {
    await open({ ...extra, employmentDate: '2020-09-01' });
    const account = card('account');
    const value = (label: string) =>
      within(account).getByText(label).nextElementSibling?.textContent;
    expect(value('Staff type')).toBe(staffType);
    expect(value('Employment date')).toBe('01 Sept 2020');
    expect(value('Teacher ID')).toBe(teacherId());
    expect(within(account).getByText(status).className).toMatch(tone);
    expect(within(account).getByRole('button', { name: 'Sign out of account' })).toBeTruthy();
  });

  it('security shows the last login, or "Unknown"', async () => {
    await open();
    expect(within(card('security')).getByText('Last login: Unknown')).toBeTruthy();
  });
});
