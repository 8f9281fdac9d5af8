// @vitest-environment page
import '@test/support/matchMedia';
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { DELETE_FEEDBACK } from '../api/settingsDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { settingsServer, settingsWorld, type SettingsWorld } from '@test/support/settingsWorld';
import { CARD_ORDER, SECTIONS, cardId } from '../sections';
import { Settings } from './Settings';

let world: SettingsWorld | null = null;
const ctx = settingsServer();
const PASSWORD = 'hook-test-password';

beforeEach(async () => {
  // Each test's school is a new one under the same e-mail: the last one's rows go.
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB._getDb()!.execute('DELETE FROM sync_log');
  Element.prototype.scrollIntoView = vi.fn();
  localStorage.setItem('auth', JSON.stringify({ id: ctx.seeded.school.id, type: 'admin' }));
});
afterEach(() => {
  vi.restoreAllMocks();
});

async function open(
  extra: Record<string, unknown> = {},
  online = true,
  stores?: string[],
  path?: string,
) {
  const school = {
    id: ctx.seeded.school.id,
    name: 'hill top school',
    email: 'admin@school.test',
    phone: '',
    ...extra,
  };
  await DB.put('school', school, { queue: false });
  world = settingsWorld({
    handle: ctx.client(),
    school,
    online,
    stores,
  });
  world.show(<Settings />, path);
  return world;
}

const card = (id: string) => document.getElementById(cardId(id)) as HTMLElement;
// The backup panel asks the native host for its folders, which a test has not got: its
// complaint is not the page's.
const toasts = () =>
  world!.toasts
    .map(([kind, text]) => `${kind}: ${text}`)
    .filter((t) => !t.includes('plugin:') && t !== 'loading: Saving…');
const LONG = { timeout: 40_000 };
const pending = async () =>
  (await DB.getPendingChanges('school', 100)).filter((c) => c.recordId === ctx.seeded.school.id);

function type(scope: HTMLElement, label: string, value: string) {
  fireEvent.change(within(scope).getByLabelText(label), { target: { value } });
}

describe('frame', { timeout: 60_000 }, () => {
  it('lists 31 sections in table order and stands the cards in page order', async () => {
    await open();
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    const entries = within(nav).getAllByRole('button');
    expect(entries).toHaveLength(31);
    expect(entries.map((b) => b.querySelector('span:nth-child(2)')?.textContent)).toEqual(
      SECTIONS.map((s) => s.label),
    );
    const cards = [
      ...document.querySelectorAll('[aria-label="Settings sections"] section[id^="settings-"]'),
    ].map((c) => c.id);
    expect(cards).toEqual(CARD_ORDER.map(cardId));
    const titles = [...document.querySelectorAll('[aria-label="Settings sections"] h2')].map(
      (h) => h.textContent,
    );
    expect(titles.at(-2)).toBe('Finance & Payments');
    expect(titles.at(-1)).toBe('Account');
    expect(within(nav).getByText('Hill Top School')).toBeTruthy();
    expect(within(nav).getByText('Online')).toBeTruthy();
  });

  it('a click marks the entry and scrolls its card; scrolling leaves the mark', async () => {
    await open();
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    fireEvent.click(within(nav).getByRole('button', { name: 'Address' }));
    expect(within(nav).getByRole('button', { name: 'Address' }).getAttribute('aria-current')).toBe(
      'true',
    );
    const scroll = Element.prototype.scrollIntoView as ReturnType<typeof vi.fn>;
    expect(scroll).toHaveBeenCalledTimes(1);
    expect(scroll.mock.contexts[0]).toBe(card('address'));
    expect(scroll.mock.calls[0][0]).toEqual({ behavior: 'smooth', block: 'start' });
    fireEvent.scroll(window);
    fireEvent.scroll(screen.getByRole('region', { name: 'Settings sections' }));
    expect(within(nav).getByRole('button', { name: 'Address' }).getAttribute('aria-current')).toBe(
      'true',
    );
    expect(within(nav).getByRole('button', { name: 'Branding' }).getAttribute('aria-current')).toBe(
      null,
    );
  });
});

describe('a link to a section', { timeout: 60_000 }, () => {
  it.each([
    ['fees', 'Fees Structure', 'fees'],
    ['nothing known', 'Profile', 'no-such-section'],
  ])('?section= opens the page on %s', async (_what, label, asked) => {
    await open({}, true, undefined, `/admin/settings?section=${asked}`);
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    expect(within(nav).getByRole('button', { current: true }).textContent).toContain(label);
    const scroll = Element.prototype.scrollIntoView as ReturnType<typeof vi.fn>;
    if (asked === 'fees') expect(scroll.mock.contexts[0]).toBe(card('fees'));
    else expect(scroll).not.toHaveBeenCalled();
  });
});

describe('save path', { timeout: 90_000 }, () => {
  it('address offline: one queued school change, the offline text, sent as SyncSchool once online', async () => {
    const w = await open({}, false);
    const address = card('address');
    fireEvent.click(within(address).getByRole('button', { name: 'Edit' }));
    type(address, 'City', 'Jos');
    type(address, 'Street', '4 Bank Road');
    fireEvent.click(within(address).getAllByRole('button', { name: 'Save' })[0]);
    await waitFor(() =>
      expect(toasts()).toContain(
        "success: Address updated — offline, will sync when you're back online",
      ),
    );
    const queued = await pending();
    expect(queued).toHaveLength(1);
    expect(queued[0].payload).toEqual({
      id: ctx.seeded.school.id,
      address: { street: '4 Bank Road', city: 'Jos', state: '', country: '', zip: '' },
    });
    expect(within(address).getByText('Jos')).toBeTruthy();
    expect(w.store.getState().school.school).toMatchObject({ name: 'hill top school' });

    act(() => w.setOnline(true));
    await waitFor(async () => expect(await ctx.server.requests('SyncSchool')).toHaveLength(1), {
      timeout: 30_000,
    });
    await waitFor(async () => expect(await pending()).toHaveLength(0), { timeout: 30_000 });
    // The engine pulls the school again only after the push is answered.
    await waitFor(
      async () => expect(await ctx.server.requests('GetSchoolChanges')).not.toHaveLength(0),
      { timeout: 30_000 },
    );
  });

  it('integration offline: "Could not save changes offline." and nothing local changes', async () => {
    await open({ apiAccess: { enabled: false, allowedOrigins: [] } }, false);
    const integration = card('integration');
    fireEvent.click(within(integration).getByRole('switch', { name: 'Enable API access' }));
    fireEvent.click(within(integration).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(toasts()).toContain('error: Could not save changes offline.'));
    expect(await pending()).toEqual([]);
    expect(
      ((await DB.get('school', ctx.seeded.school.id)) as Record<string, unknown>)?.apiAccess,
    ).toEqual({
      enabled: false,
      allowedOrigins: [],
    });
  });

  it('system configuration online: saved at the server, the store keeps id and name', async () => {
    const w = await open();
    const system = card('system');
    fireEvent.click(within(system).getByRole('switch', { name: /Allow parent access/ }));
    fireEvent.change(within(system).getByLabelText(/^Number of periods per day/), {
      target: { value: '25' },
    });
    fireEvent.click(within(system).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(toasts()).toContain('success: System configuration saved'));
    const [sent] = await ctx.server.requests('systemConfigurationSetup');
    expect(sent.variables).toMatchObject({
      input: {
        id: ctx.seeded.school.id,
        systemConfiguration: { allowParentAccess: true, noOfPeriods: 20, signupOption: true },
      },
    });
    expect(w.store.getState().school.school).toMatchObject({
      id: ctx.seeded.school.id,
      name: 'hill top school',
      systemConfiguration: { allowParentAccess: true, noOfPeriods: 20 },
    });
    expect(await pending()).toEqual([]);
    // The field shows what was kept, not the 25 typed.
    const periods = within(system).getByLabelText(/^Number of periods per day/);
    await waitFor(() => expect((periods as HTMLInputElement).value).toBe('20'));
  });

  it('profile reads "Not set" for an empty phone until Edit', async () => {
    await open();
    const profile = card('profile');
    expect(within(profile).getByText('Not set')).toBeTruthy();
    expect(within(profile).getByText('Hill Top School')).toBeTruthy();
    expect(within(profile).queryByLabelText('Phone')).toBeNull();
    fireEvent.click(within(profile).getByRole('button', { name: 'Edit' }));
    expect((within(profile).getByLabelText('Phone') as HTMLInputElement).value).toBe('');
    fireEvent.click(within(profile).getByRole('button', { name: 'Cancel' }));
    expect(within(profile).getByText('Not set')).toBeTruthy();
  });
});

describe('password', { timeout: 90_000 }, () => {
  function fill(scope: HTMLElement, current: string, next: string, confirm: string) {
    type(scope, 'Current password', current);
    type(scope, 'New password', next);
    type(scope, 'Confirm new password', confirm);
    fireEvent.click(within(scope).getByRole('button', { name: 'Update Password' }));
  }

  it.each([
    ['', 'longenough1', 'longenough1', 'All fields are required'],
    ['adminpass', 'short1', 'short1', 'New password must be at least 8 characters'],
    ['adminpass', 'longenough1', 'longenough2', 'Passwords do not match'],
  ])('refuses %j / %j / %j under the form', async (current, next, confirm, message) => {
    await open({ securitySettings: { passwordMinLength: 6 } });
    const security = card('security');
    fill(security, current, next, confirm);
    expect(await within(security).findByRole('alert')).toHaveProperty('textContent', message);
    expect(await ctx.server.requests('passwordUpdate')).toEqual([]);
    expect(toasts()).toEqual([]);
  });

  it('re-keys the database with the new password and the school id, then clears the fields', async () => {
    await open();
    const rotate = vi.spyOn(DB, 'rotateKeys');
    const security = card('security');
    fill(security, 'adminpass', 'newpass123', 'newpass123');
    await waitFor(() => expect(toasts()).toContain('success: Password changed successfully'), LONG);
    expect(rotate).toHaveBeenCalledWith('newpass123', ctx.seeded.school.id);
    expect((within(security).getByLabelText('New password') as HTMLInputElement).value).toBe('');
    // The new password opens this computer's data from now on.
    DB.clearSession();
    DB.setPassword('newpass123');
    await DB.deriveKey(ctx.seeded.school.id);
    expect(await DB.get('school', ctx.seeded.school.id)).toMatchObject({
      id: ctx.seeded.school.id,
    });
    // Back to the harness's key for the tests after this one.
    await DB.rotateKeys(PASSWORD, 'u1');
  });

  it('a failed rotation says so, with no success toast, and the old password still opens', async () => {
    await open();
    vi.spyOn(DB, 'rotateKeys').mockRejectedValueOnce(new Error('database is locked'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const security = card('security');
    fill(security, 'adminpass', 'newpass123', 'newpass123');
    await waitFor(
      () =>
        expect(toasts()).toContain(
          'error: Password changed on the server, but this computer still unlocks with your old password (database is locked).',
        ),
      LONG,
    );
    expect(toasts()).not.toContain('success: Password changed successfully');
    expect(error).toHaveBeenCalledWith('[Settings] rotateKeys failed:', 'database is locked');
    expect((within(security).getByLabelText('Current password') as HTMLInputElement).value).toBe(
      '',
    );
    DB.clearSession();
    DB.setPassword(PASSWORD);
    await DB.deriveKey('u1');
    expect(await DB.get('school', ctx.seeded.school.id)).toMatchObject({
      id: ctx.seeded.school.id,
    });
  });

  it("a wrong current password shows the server's message", async () => {
    await open();
    const security = card('security');
    fill(security, 'not-it', 'newpass123', 'newpass123');
    expect(await within(security).findByRole('alert', {}, LONG)).toHaveProperty(
      'textContent',
      'Current password is incorrect',
    );
  });
});

describe('sync and account', { timeout: 90_000 }, () => {
  it('"Sync now" during a running pass reports that pass', async () => {
    const w = await open({}, true, ['school', 'subjects', 'classes']);
    const sync = card('sync');
    await waitFor(() => expect(w.engine().isSyncing()).toBe(false), { timeout: 30_000 });
    let clicked = false;
    w.engine().on('syncStart', () => {
      if (clicked) return;
      clicked = true;
      fireEvent.click(within(sync).getByRole('button', { name: 'Sync now' }));
    });
    const theirs = w.engine().syncAll();
    await theirs;
    await waitFor(() => expect(toasts()).toContain('success: Sync complete — 3 stores updated'));
    expect(clicked).toBe(true);
    expect(within(sync).getAllByText('OK')).toHaveLength(3);
  });

  it('one failed store reads "1 store(s) failed to sync"', async () => {
    const w = await open({}, true, ['school', 'subjects']);
    await waitFor(() => expect(w.engine().isSyncing()).toBe(false), { timeout: 30_000 });
    await ctx.server.control('POST', '/fail', {
      operation: 'GetSubjectChanges',
      code: 'FORBIDDEN',
    });
    fireEvent.click(within(card('sync')).getByRole('button', { name: 'Sync now' }));
    await waitFor(() => expect(toasts()).toContain('error: 1 store(s) failed to sync'), {
      timeout: 30_000,
    });
    expect(within(card('sync')).getByText('Failed')).toBeTruthy();
  });

  it('"Purge sync log" removes only synced entries older than 7 days', async () => {
    await open();
    const sql = DB._getDb()!;
    const day = 86_400_000;
    const at = (ago: number) => new Date(Date.now() - ago).toISOString();
    const rows: Array<[string, string, string]> = [
      ['p-old', 'synced', at(8 * day)],
      ['p-new', 'synced', at(1 * day)],
      ['p-wait', 'pending', at(9 * day)],
    ];
    for (const [id, status, when] of rows) {
      await sql.execute(
        `INSERT INTO sync_log (id, store_name, record_id, operation, status, created_at, synced_at)
         VALUES (?, 'notes', ?, 'update', ?, ?, ?)`,
        [id, id, status, when, status === 'synced' ? when : null],
      );
    }
    fireEvent.click(within(card('sync')).getByRole('button', { name: 'Purge sync log' }));
    await waitFor(() => expect(toasts()).toContain('success: Cleared 1 synced log entries'));
    const left = await sql.select<{ id: string }>(
      "SELECT id FROM sync_log WHERE id LIKE 'p-%' ORDER BY id",
    );
    expect(left.map((r) => r.id)).toEqual(['p-new', 'p-wait']);
    await sql.execute("DELETE FROM sync_log WHERE id LIKE 'p-%'");
  });

  it('"DELETE " is refused and nothing is sent', async () => {
    await open();
    const account = card('account');
    fireEvent.click(within(account).getByRole('button', { name: 'Delete account' }));
    type(account, 'Type "DELETE" to confirm', 'DELETE ');
    fireEvent.click(within(account).getByRole('button', { name: 'Confirm delete' }));
    expect(toasts()).toEqual(['error: Type DELETE to confirm']);
    type(account, 'Type "DELETE" to confirm', 'delete');
    fireEvent.click(within(account).getByRole('button', { name: 'Confirm delete' }));
    expect(await ctx.server.requests('deleteAccount')).toEqual([]);
    fireEvent.click(within(account).getByRole('button', { name: 'Cancel' }));
    expect(within(account).queryByLabelText('Type "DELETE" to confirm')).toBeNull();
  });

  it('feedback: a blank subject is refused; a support request lists under support only', async () => {
    const w = await open();
    const feedback = card('feedback');
    type(feedback, 'Message', 'Something');
    fireEvent.click(within(feedback).getByRole('button', { name: 'Submit' }));
    expect(toasts()).toEqual(['error: Enter a subject and message']);
    expect(await ctx.server.requests('submitFeedback')).toEqual([]);

    const support = card('support');
    type(support, 'Subject', '  Printing reports  ');
    type(support, 'Message', 'The PDF is blank');
    fireEvent.click(within(support).getByRole('button', { name: 'Send to support' }));
    await waitFor(() => expect(toasts()).toContain('success: Submitted — thank you'));
    const [sent] = await ctx.server.requests('submitFeedback');
    expect(sent.variables).toEqual({
      input: {
        id: ctx.seeded.school.id,
        category: 'SUPPORT',
        subject: 'Printing reports',
        message: 'The PDF is blank',
      },
    });
    expect(within(support).getByText('Your support requests')).toBeTruthy();
    expect(within(support).getByText('Printing reports')).toBeTruthy();
    expect(within(feedback).queryByText('Your submissions')).toBeNull();
    expect((within(support).getByLabelText('Subject') as HTMLInputElement).value).toBe('');
    const local = await DB.get('school', ctx.seeded.school.id);
    expect(((local as Record<string, unknown>)?.feedback as unknown[]).length).toBe(1);
    expect(w.store.getState().school.school.name).toBe('hill top school');
  });

  it("feedback: removing an entry the server no longer holds shows the server's reason", async () => {
    await open();
    const support = card('support');
    type(support, 'Subject', 'Printing reports');
    type(support, 'Message', 'The PDF is blank');
    fireEvent.click(within(support).getByRole('button', { name: 'Send to support' }));
    await within(support).findByText('Printing reports');
    // Another session of the school removes the entry first.
    const { records } = await ctx.server.control<{ records: { feedback: { id: string }[] }[] }>(
      'GET',
      `/records?store=schools&school=${ctx.seeded.school.id}`,
    );
    const [entry] = records[0].feedback;
    await mutateOrThrow(ctx.client().client, DELETE_FEEDBACK, {
      id: ctx.seeded.school.id,
      feedbackId: entry.id,
    });

    fireEvent.click(within(support).getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(toasts()).toContain('error: Feedback entry not found.'));
    expect(toasts()).not.toContain('error: Could not remove entry');
  });
});

describe('forms', { timeout: 60_000 }, () => {
  // Each card's Save says which section it saved, in that section's own words, and sends that
  // section's mutation alone: a Save pressed under the wrong card is told as that card's.
  const SAVES = [
    ['system', 'systemConfigurationSetup', 'System configuration saved'],
    ['session', 'sessionSettingsUpdate', 'Session settings saved'],
    ['security', 'securitySettingsUpdate', 'Security settings saved'],
    ['fees', 'feesStructureSetup', 'Fees structure saved'],
    ['attendance', 'attendanceSettingsUpdate', 'Attendance settings saved'],
    ['reports', 'reportPreferencesSetup', 'Report preferences saved'],
    ['integration', 'apiAccessUpdate', 'Integration settings saved'],
    ['dataManagement', 'dataManagementSettingsUpdate', 'Data management settings saved'],
    ['mobileApp', 'mobileAppSettingsUpdate', 'Mobile app settings saved'],
  ] as const;
  const sentCounts = () =>
    Promise.all(SAVES.map(async ([, op]) => (await ctx.server.requests(op)).length));
  it.each(SAVES)('the %s card saves its own section and says so', async (section, op, saved) => {
    await open();
    const before = await sentCounts();
    fireEvent.click(within(card(section)).getAllByRole('button', { name: 'Save' })[0]);
    await waitFor(() => expect(toasts()).toEqual([`success: ${saved}`]), LONG);
    const after = await sentCounts();
    expect(after.map((n, i) => n - before[i])).toEqual(SAVES.map(([, o]) => (o === op ? 1 : 0)));
  });

  it('fees: one input per visible fee type in order; "abc" is sent as 0', async () => {
    await open({
      feeTypes: [
        { id: 'f1', name: 'Uniform', isVisible: true, order: 2 },
        { id: 'f2', name: 'Tuition', isVisible: true, order: 1 },
        { id: 'f3', name: 'Bus', isVisible: false, order: 0 },
      ],
      feesStructure: { termly: { Tuition: 5000 }, annual: {} },
    });
    const fees = card('fees');
    const termly = within(fees).getByRole('group', { name: 'Termly Fees' });
    const inputs = within(termly).getAllByRole('textbox') as HTMLInputElement[];
    expect(inputs.map((i) => i.closest('label')?.textContent)).toEqual(['Tuition', 'Uniform']);
    expect(inputs.map((i) => i.value)).toEqual(['5000', '0']);
    // A hidden type takes no amount; the fee types list above still offers it.
    expect(within(termly).queryByLabelText('Bus')).toBeNull();
    expect(within(fees).getByRole('switch', { name: 'Bus' })).toHaveProperty('checked', false);
    fireEvent.change(inputs[1], { target: { value: 'abc' } });
    fireEvent.click(within(fees).getAllByRole('button', { name: 'Save' })[0]);
    await waitFor(() => expect(toasts()).toContain('success: Fees structure saved'), {
      timeout: 30_000,
    });
    const [sent] = await ctx.server.requests('feesStructureSetup');
    expect(sent.variables).toMatchObject({
      input: { feesStructure: { termly: { Tuition: 5000, Uniform: 0 }, annual: {} } },
    });
  });

  it('the school location shows only while geofencing is on; radius 5 is sent as 10', async () => {
    await open({ location: { latitude: 9.9, longitude: 8.9 } });
    const attendance = card('attendance');
    expect(within(attendance).queryByTestId('school-location')).toBeNull();
    fireEvent.click(within(attendance).getByRole('switch', { name: /Geofencing/ }));
    const picker = within(within(attendance).getByTestId('school-location'));
    expect((picker.getByLabelText('Latitude') as HTMLInputElement).value).toBe('9.9');
    expect((picker.getByLabelText('Longitude') as HTMLInputElement).value).toBe('8.9');
    type(attendance, 'Geofence radius (meters)', '5');
    fireEvent.click(within(attendance).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(toasts()).toContain('success: Attendance settings saved'), {
      timeout: 30_000,
    });
    const [sent] = await ctx.server.requests('attendanceSettingsUpdate');
    expect(sent.variables).toMatchObject({
      input: {
        staffAttendanceSettings: { geofencingEnabled: true, radiusMeters: 10 },
        location: { latitude: 9.9, longitude: 8.9 },
      },
    });
  });

  it('the theme colour starts at #0000FF', async () => {
    await open();
    const branding = card('branding');
    fireEvent.click(within(branding).getByRole('button', { name: 'Edit' }));
    expect((within(branding).getByLabelText('Theme color') as HTMLInputElement).value).toBe(
      '#0000FF',
    );
  });
});
