/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CONNECT_WHATSAPP_SENDER,
  DISCONNECT_WHATSAPP_SENDER,
  RECORD_WHATSAPP_CONSENT_FOR_CLASS,
  SEND_WHATSAPP_TEST,
  SYNC_WHATSAPP_TEMPLATES,
  UPDATE_MESSAGING_SETTINGS,
  WHATSAPP_MESSAGES,
  WHATSAPP_OVERVIEW,
} from '../../../web/src/features/settings/api/messagingDocuments.js';
import { WHATSAPP_CONSENTS } from '../../../web/src/features/students/api/studentPageDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const CLASS = 'a0000000000000000000000c';
const CHOSE = 'b00000000000000000000001';
const TOKEN = 'EAAG-very-secret-access-token';
const SECRET = 'app-secret-123';

const student = (n: number, section: string) => ({
  id: `b0000000000000000000001${n.toString(16)}`,
  firstName: `Child${n}`,
  lastName: 'Obi',
  studentId: `JS1-00${n}`,
  class: section,
  guardians: [
    { name: `Mother ${n}`, phone: `+234 801 000 10${n}0` },
    { name: `Father ${n}`, phone: `+234 801 000 10${n}1` },
  ],
});

describe('parent messaging stand-ins', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(extra: Record<string, unknown> = {}) {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
      ...extra,
    });
    const gql = (doc: any, variables: Record<string, unknown> = {}, token = seeded.school.token) =>
      s.client.gql(print(doc), variables, token);
    return { seeded, gql };
  }

  it('starts on SMS with no sender, answers administrators only, and each school apart', async () => {
    const { seeded, gql } = await school();
    const first = await gql(WHATSAPP_OVERVIEW);
    expect(first.data?.whatsAppOverview).toMatchObject({
      channel: 'SMS',
      senderMode: 'NONE',
      managedAvailable: false,
      ownNumber: null,
      reportPublished: false,
    });
    expect((first.data as any).whatsAppOverview.templates).toHaveLength(5);
    expect(codeOf(await gql(WHATSAPP_OVERVIEW, {}, seeded.teachers[0].token))).toBe('FORBIDDEN');
    expect(codeOf(await gql(WHATSAPP_OVERVIEW, {}, null as any))).toBe('UNAUTHENTICATED');

    await s.client.control('POST', '/whatsapp', {
      schoolId: seeded.school.id,
      managedAvailable: true,
    });
    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    const theirs = await s.client.gql(print(WHATSAPP_OVERVIEW), {}, other.school.token);
    expect((theirs.data as any).whatsAppOverview.managedAvailable).toBe(false);
  });

  it('refuses WhatsApp alerts without a sender and a sender that is not ready', async () => {
    const { seeded, gql } = await school();
    const input = {
      channel: 'SMS',
      senderMode: 'NONE',
      reportPublished: false,
      announcements: false,
    };
    const cases: [Record<string, unknown>, string][] = [
      [
        { channel: 'WHATSAPP_THEN_SMS' },
        'Choose a WhatsApp number before sending alerts on WhatsApp.',
      ],
      [{ senderMode: 'TARVEN_MANAGED' }, "TVH's number is not available yet."],
      [{ senderMode: 'SCHOOL_OWNED' }, "Connect your school's own number first."],
      [{ channel: 'FAX' }, 'Choose how attendance alerts are sent.'],
    ];
    for (const [patch, message] of cases) {
      const refused = await gql(UPDATE_MESSAGING_SETTINGS, { input: { ...input, ...patch } });
      expect(refused.errors?.[0].message).toBe(message);
    }
    await s.client.control('POST', '/whatsapp', {
      schoolId: seeded.school.id,
      managedAvailable: true,
    });
    const saved = await gql(UPDATE_MESSAGING_SETTINGS, {
      input: { ...input, channel: 'WHATSAPP', senderMode: 'TARVEN_MANAGED', announcements: true },
    });
    expect(saved.data?.updateMessagingSettings).toMatchObject({
      channel: 'WHATSAPP',
      senderMode: 'TARVEN_MANAGED',
      status: 'CONNECTED',
      announcements: true,
      reportPublished: false,
    });
    const again = await gql(WHATSAPP_OVERVIEW);
    expect((again.data as any).whatsAppOverview.channel).toBe('WHATSAPP');
  });

  it('connects the school number without keeping or logging its secrets', async () => {
    const { seeded, gql } = await school();
    const blank = await gql(CONNECT_WHATSAPP_SENDER, {
      input: { phoneNumberId: ' ', wabaId: 'w', accessToken: TOKEN, appSecret: null },
    });
    expect(codeOf(blank)).toBe('BAD_USER_INPUT');
    const invalid = await gql(CONNECT_WHATSAPP_SENDER, {
      input: { phoneNumberId: '1', wabaId: '2', accessToken: 'invalid', appSecret: null },
    });
    expect(invalid.errors?.[0].message).toBe(
      'Meta did not accept this access token. Check it and try again.',
    );
    const connected = await gql(CONNECT_WHATSAPP_SENDER, {
      input: { phoneNumberId: '1098', wabaId: '2077', accessToken: TOKEN, appSecret: SECRET },
    });
    const own = (connected.data as any).connectWhatsAppSender.ownNumber;
    expect(own).toMatchObject({
      status: 'CONNECTED',
      phoneNumberId: '1098',
      wabaId: '2077',
      hasAppSecret: true,
    });
    expect(own.webhookVerifyToken).toMatch(/^[0-9a-f]{32}$/);

    const { requests } = (await s.client.control(
      'GET',
      '/requests?operation=ConnectWhatsAppSender',
    )) as any;
    expect(requests.at(-1).variables.input).toEqual({
      phoneNumberId: '1098',
      wabaId: '2077',
      accessToken: '[redacted]',
      appSecret: '[redacted]',
    });
    const everything = JSON.stringify([
      requests,
      await s.client.control('GET', `/records?store=whatsapp_settings&school=${seeded.school.id}`),
      (await gql(WHATSAPP_OVERVIEW)).data,
    ]);
    expect(everything).not.toContain(TOKEN);
    expect(everything).not.toContain(SECRET);

    const noSecret = await gql(CONNECT_WHATSAPP_SENDER, {
      input: { phoneNumberId: '1098', wabaId: '2077', accessToken: TOKEN, appSecret: null },
    });
    expect((noSecret.data as any).connectWhatsAppSender.ownNumber.hasAppSecret).toBe(false);
  });

  it('takes alerts back to SMS when the number they go from is disconnected', async () => {
    const { gql } = await school();
    await gql(CONNECT_WHATSAPP_SENDER, {
      input: { phoneNumberId: '1098', wabaId: '2077', accessToken: TOKEN, appSecret: null },
    });
    await gql(UPDATE_MESSAGING_SETTINGS, {
      input: {
        channel: 'WHATSAPP_THEN_SMS',
        senderMode: 'SCHOOL_OWNED',
        reportPublished: true,
        announcements: false,
      },
    });
    const gone = await gql(DISCONNECT_WHATSAPP_SENDER);
    expect(gone.data?.disconnectWhatsAppSender).toMatchObject({
      channel: 'SMS',
      senderMode: 'NONE',
      ownNumber: null,
    });
  });

  it('submits unsent templates to the check and sends tests only to numbers', async () => {
    const { seeded, gql } = await school();
    await s.client.control('POST', '/whatsapp', {
      schoolId: seeded.school.id,
      managedAvailable: true,
      templates: { ABSENCE: 'NOT_SUBMITTED', ANNOUNCEMENT: 'REJECTED' },
    });
    const noSender = await gql(SEND_WHATSAPP_TEST, { phone: '2348012345678' });
    expect(noSender.data?.sendWhatsAppTest).toEqual({
      ok: false,
      message: 'Choose a WhatsApp number first.',
    });
    await gql(UPDATE_MESSAGING_SETTINGS, {
      input: {
        channel: 'SMS',
        senderMode: 'TARVEN_MANAGED',
        reportPublished: false,
        announcements: false,
      },
    });
    const synced = await gql(SYNC_WHATSAPP_TEMPLATES);
    const status = Object.fromEntries(
      (synced.data as any).syncWhatsAppTemplates.templates.map((t: any) => [t.key, t.status]),
    );
    expect(status).toMatchObject({ ABSENCE: 'PENDING', ANNOUNCEMENT: 'REJECTED' });
    expect(status.REPORT_PUBLISHED).toBe('APPROVED');

    for (const [phone, ok] of [
      ['+234 801 234 5678', true],
      ['080-CALL-ME', false],
      ['12', false],
    ] as const) {
      const answer: any = (await gql(SEND_WHATSAPP_TEST, { phone })).data;
      expect(answer.sendWhatsAppTest.ok).toBe(ok);
      expect(answer.sendWhatsAppTest.message).toBeTruthy();
      // Nothing leaves this server, and the answer does not say it did.
      expect(answer.sendWhatsAppTest.message).not.toMatch(/\bsent to\b/);
      if (ok)
        expect(answer.sendWhatsAppTest.message).toBe(
          'Test message recorded for +2348012345678. This server has no WhatsApp connection, so it was not sent.',
        );
    }
    const log: any = (await gql(WHATSAPP_MESSAGES, { limit: 20 })).data;
    expect(log.whatsAppMessages.items).toMatchObject([
      { eventType: 'TEST', to: '2348012345678', status: 'SENT' },
    ]);
  });

  it('pages and filters the message log, newest first', async () => {
    const { seeded, gql } = await school();
    const at = (day: number) => `2026-03-${String(day).padStart(2, '0')}T09:00:00.000Z`;
    await s.client.control('POST', '/whatsapp', {
      schoolId: seeded.school.id,
      messages: [1, 2, 3, 4, 5].map((day) => ({
        eventType: 'ABSENCE',
        to: `23480100000${day}`,
        studentName: 'Ada Obi',
        status: day % 2 ? 'DELIVERED' : 'FAILED',
        error: day % 2 ? null : 'Not on WhatsApp',
        sentAt: at(day),
      })),
    });
    const page: any = (await gql(WHATSAPP_MESSAGES, { limit: 2, offset: 1 })).data;
    expect(page.whatsAppMessages.total).toBe(5);
    expect(page.whatsAppMessages.items.map((m: any) => m.createdAt)).toEqual([at(4), at(3)]);
    const failed: any = (await gql(WHATSAPP_MESSAGES, { status: 'FAILED', limit: 20 })).data;
    expect(failed.whatsAppMessages.total).toBe(2);
    expect(failed.whatsAppMessages.items.every((m: any) => m.status === 'FAILED')).toBe(true);
  });

  it('records consent for every family number but the ones parents chose themselves', async () => {
    const children = [1, 2, 3, 4, 5, 6, 7].map((n) => student(n, n <= 4 ? SEC_A : SEC_B));
    const { gql } = await school({
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A' },
          { id: SEC_B, class: CLASS, section: 'B' },
        ],
        students: [
          ...children,
          {
            id: CHOSE,
            firstName: 'Musa',
            lastName: 'Bello',
            studentId: 'JS1-010',
            class: SEC_B,
            guardians: [{ phone: '2348019990000' }],
          },
        ],
        whatsapp_consents: [
          { student: CHOSE, phone: '2348019990000', status: 'OPTED_OUT', source: 'PARENT_APP' },
        ],
      },
    });
    const all: any = await gql(RECORD_WHATSAPP_CONSENT_FOR_CLASS, {
      classSectionId: null,
      consented: true,
    });
    expect(all.data.recordWhatsAppConsentForClass).toBe(14);
    const one: any = await gql(WHATSAPP_CONSENTS, { studentId: children[0].id });
    expect(one.data.whatsAppConsents).toEqual([
      expect.objectContaining({ status: 'OPTED_IN', source: 'ADMIN_RECORDED' }),
      expect.objectContaining({ status: 'OPTED_IN', source: 'ADMIN_RECORDED' }),
    ]);
    const chose: any = await gql(WHATSAPP_CONSENTS, { studentId: CHOSE });
    expect(chose.data.whatsAppConsents[0]).toMatchObject({
      status: 'OPTED_OUT',
      source: 'PARENT_APP',
    });

    const sectionB: any = await gql(RECORD_WHATSAPP_CONSENT_FOR_CLASS, {
      classSectionId: SEC_B,
      consented: false,
    });
    expect(sectionB.data.recordWhatsAppConsentForClass).toBe(6);
    const still: any = await gql(WHATSAPP_CONSENTS, { studentId: children[0].id });
    expect(still.data.whatsAppConsents[0].status).toBe('OPTED_IN');
  });
});
