// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { buildServerSettings } from '@/sync/serverSettings';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { MessagingSection } from './MessagingSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save messaging settings';
const TOKEN = 'EAAG-permanent-system-user-token';
const SECRET = 'meta-app-secret-42';

type Setup = {
  managedAvailable?: boolean;
  templates?: Record<string, string>;
  messages?: Record<string, unknown>[];
  settings?: Record<string, unknown>;
};

async function open(setup: Setup = {}, offline = false) {
  const id = ctx.seeded.school.id;
  await ctx.server.control('POST', '/whatsapp', { schoolId: id, ...setup });
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const world = settingsWorld({ handle: ctx.client({ offline }), school });
  world.show(<MessagingSection />);
  if (!offline) await screen.findByRole('button', { name: SAVE }, LONG);
  return world;
}

const field = (label: string) =>
  screen.getByLabelText(label, { exact: false, selector: 'input' }) as HTMLInputElement;
/** A choice by its label; its name goes on with the line under the label. */
const radio = (label: string) =>
  screen.getByRole('radio', { name: new RegExp(`^${label}( |$)`) }) as HTMLInputElement;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

/** Clicks a button once the card has settled after the last action and enabled it. */
async function press(name: string) {
  await waitFor(() => expect(button(name).disabled).toBe(false), LONG);
  fireEvent.click(button(name));
}

async function overview() {
  const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    `/records?store=whatsapp_settings&school=${ctx.seeded.school.id}`,
  );
  return records[0];
}

async function toast(world: { toasts: unknown[] }, kind: string, text: string) {
  await waitFor(() => expect(world.toasts).toContainEqual([kind, text]), LONG);
}

async function confirm(label: string) {
  const dialog = await screen.findByRole('alertdialog');
  fireEvent.click(within(dialog).getByRole('button', { name: label }));
}

function fill(details: Record<string, string>) {
  for (const [label, value] of Object.entries(details))
    fireEvent.change(field(label), { target: { value } });
}

describe('messaging panel', { timeout: 60_000 }, () => {
  it('says so when the server is out of reach, and offers no save', async () => {
    await open({}, true);
    await screen.findByText("Couldn't load these settings. Check your connection.", {}, LONG);
    expect(screen.queryByRole('button', { name: SAVE })).toBeNull();
  });

  it('offers only the senders that are ready, and WhatsApp only with a sender', async () => {
    await open();
    expect(radio('None').checked).toBe(true);
    expect((radio("TVH's number") as HTMLInputElement).disabled).toBe(true);
    expect(radio("TVH's number").closest('label')!.textContent).toContain('Not available yet.');
    expect((radio("Your school's own number") as HTMLInputElement).disabled).toBe(true);
    for (const name of ['WhatsApp', 'WhatsApp, then SMS'])
      expect((radio(name) as HTMLInputElement).disabled).toBe(true);
    for (const name of ['Report card ready', 'Announcements'])
      expect(field(name).disabled).toBe(true);
    expect(button(SAVE).disabled).toBe(true);
  });

  it('takes the alerts back to SMS when no WhatsApp number is chosen, and saves', async () => {
    const world = await open({
      managedAvailable: true,
      settings: { senderMode: 'TARVEN_MANAGED', channel: 'WHATSAPP', reportPublished: true },
    });
    expect(radio('WhatsApp').checked).toBe(true);
    expect(button(SAVE).disabled).toBe(true);
    const before = {
      overview: (await ctx.server.requests('WhatsAppOverview')).length,
      messages: (await ctx.server.requests('WhatsAppMessages')).length,
    };
    fireEvent.click(radio('None'));
    expect(radio('SMS').checked).toBe(true);
    expect(field('Report card ready').disabled).toBe(true);
    expect(button(SAVE).disabled).toBe(false);
    fireEvent.click(button(SAVE));
    await toast(world, 'success', 'Messaging settings saved.');
    const [sent] = await ctx.server.requests('UpdateMessagingSettings');
    expect((sent.variables as { input: unknown }).input).toEqual({
      channel: 'SMS',
      senderMode: 'NONE',
      reportPublished: true,
      announcements: false,
    });
    expect(await overview()).toMatchObject({ channel: 'SMS', senderMode: 'NONE' });
    expect((await ctx.server.requests('WhatsAppOverview')).length).toBe(before.overview + 1);
    expect((await ctx.server.requests('WhatsAppMessages')).length).toBe(before.messages + 1);
    await waitFor(() => expect(button(SAVE).disabled).toBe(true));
  });

  it('refuses to save WhatsApp alerts stored without a number', async () => {
    await open({ settings: { senderMode: 'NONE', channel: 'WHATSAPP_THEN_SMS' } });
    expect(
      screen.getByText('Choose a WhatsApp number before sending alerts on WhatsApp.'),
    ).toBeTruthy();
    expect(button(SAVE).disabled).toBe(true);
    fireEvent.click(radio('SMS'));
    expect(
      screen.queryByText('Choose a WhatsApp number before sending alerts on WhatsApp.'),
    ).toBeNull();
    expect(button(SAVE).disabled).toBe(false);
  });

  it('connects the own number without keeping its secrets, then disconnects it', async () => {
    const world = await open();
    await press("Connect your school's number");
    fill({ 'Phone number ID': ' 1098 ', 'WhatsApp Business account ID': '2077' });
    expect(button('Connect number').disabled).toBe(true);

    fill({ 'Access token': 'invalid' });
    await press('Connect number');
    await toast(world, 'error', 'Meta did not accept this access token. Check it and try again.');
    expect(field('Phone number ID').value).toBe(' 1098 ');
    expect(field('Access token').value).toBe('invalid');

    fill({ 'Access token': ` ${TOKEN} ` });
    await press('Connect number');
    await toast(world, 'success', "Your school's WhatsApp number is connected.");
    const sent = await ctx.server.requests('ConnectWhatsAppSender');
    expect((sent[0].variables as { input: unknown }).input).toEqual({
      phoneNumberId: '1098',
      wabaId: '2077',
      accessToken: '[redacted]',
      appSecret: null,
    });
    await waitFor(() =>
      expect(screen.queryByLabelText('Access token', { exact: false })).toBeNull(),
    );
    expect(JSON.stringify(sent)).not.toContain(TOKEN);
    expect(JSON.stringify(world.store.getState())).not.toContain(TOKEN);

    const stored = (await overview()).ownNumber as { webhookVerifyToken: string };
    await screen.findByText(`Verify token: ${stored.webhookVerifyToken}`, {}, LONG);
    expect(
      screen.getByText(`Callback URL: ${buildServerSettings().serverOrigin}/webhooks/whatsapp`),
    ).toBeTruthy();
    expect(screen.getByText(/^No app secret saved, so delivery updates/)).toBeTruthy();
    expect(screen.getByText('1098 · Hill Top School')).toBeTruthy();
    expect((radio("Your school's own number") as HTMLInputElement).disabled).toBe(false);

    // A secret given with the replaced details is sent once and never shown.
    await press('Replace details');
    fill({
      'Phone number ID': '1098',
      'WhatsApp Business account ID': '2077',
      'Access token': TOKEN,
      'App secret (optional)': SECRET,
    });
    await press('Connect number');
    await toast(world, 'success', "Your school's WhatsApp number is connected.");
    await waitFor(() => expect(screen.queryByText(/^No app secret saved/)).toBeNull(), LONG);
    expect(document.body.textContent).not.toContain(SECRET);

    fireEvent.click(radio("Your school's own number"));
    fireEvent.click(radio('WhatsApp, then SMS'));
    await press(SAVE);
    await toast(world, 'success', 'Messaging settings saved.');
    expect(await overview()).toMatchObject({ channel: 'WHATSAPP_THEN_SMS' });

    await press('Disconnect');
    await confirm('Disconnect');
    await toast(world, 'success', 'WhatsApp number disconnected.');
    expect(await overview()).toMatchObject({ channel: 'SMS', senderMode: 'NONE', ownNumber: null });
    await screen.findByText('No number of your own is connected.', {}, LONG);
  });

  it('checks the templates with Meta and counts the ones not approved', async () => {
    const world = await open({
      managedAvailable: true,
      settings: { senderMode: 'TARVEN_MANAGED' },
      templates: { ABSENCE: 'NOT_SUBMITTED', ANNOUNCEMENT: 'REJECTED' },
    });
    expect(
      screen.getByText(
        "2 message(s) are not approved yet and won't be sent on WhatsApp until they are.",
      ),
    ).toBeTruthy();
    expect(screen.getByText('Not submitted')).toBeTruthy();
    await press('Check with Meta');
    await toast(world, 'success', 'Checked with Meta.');
    await screen.findByText('Waiting for Meta', {}, LONG);
  });

  it('records consent for every number and sends a test', async () => {
    const sections = '0a1000000000000000000001';
    await ctx.server.control('POST', '/seed', {
      schoolId: ctx.seeded.school.id,
      records: {
        class_sections: [{ id: sections, section: 'A' }],
        students: [1, 2, 3, 4, 5, 6, 7].map((n) => ({
          firstName: `Child${n}`,
          class: sections,
          guardians: [{ phone: `23480100010${n}0` }, { phone: `23480100010${n}1` }],
        })),
      },
    });
    const world = await open({
      managedAvailable: true,
      settings: { senderMode: 'TARVEN_MANAGED' },
    });
    await press('Our enrolment form collects consent: record it for every number');
    await confirm('Record consent');
    await toast(world, 'success', '14 number(s) recorded.');

    fireEvent.change(field('Your own WhatsApp number'), { target: { value: 'call me' } });
    await press('Send test');
    await toast(
      world,
      'error',
      "That doesn't look like a WhatsApp number. Use digits only, with the country code.",
    );
    fireEvent.change(field('Your own WhatsApp number'), { target: { value: '+2348012345678' } });
    await press('Send test');
    await toast(
      world,
      'success',
      'Test message recorded for +2348012345678. This server has no WhatsApp connection, so it was not sent.',
    );
  });

  it('lists the recent messages, and the failed ones only when asked', async () => {
    await open({
      messages: [
        {
          eventType: 'CONSECUTIVE_ABSENCE',
          to: '2348012345678',
          studentName: 'Ada Obi',
          status: 'DELIVERED',
          sentAt: '2026-03-02T09:15:00.000Z',
        },
      ],
    });
    const table = await screen.findByRole('table', {}, LONG);
    expect(within(table).getByText('Absent several days · Ada Obi')).toBeTruthy();
    expect(within(table).getByText('+2348012345678')).toBeTruthy();
    expect(within(table).getByText('Delivered')).toBeTruthy();
    fireEvent.click(field('Failed only'));
    await screen.findByText('No failed messages.', {}, LONG);
    const asked = await ctx.server.requests('WhatsAppMessages');
    expect(asked.at(-1)!.variables).toEqual({ status: 'FAILED', limit: 20, offset: 0 });
  });
});
