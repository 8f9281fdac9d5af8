import { randomBytes } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { recordFamilyConsents } from '../students/studentPage.js';
import { trimmedText } from '../platform/input.js';

// Parent messaging stand-ins: the school's SMS and WhatsApp configuration, its own WhatsApp
// sender and the message log. No message leaves the computer. The sender's access token and app
// secret are checked and then dropped: nothing here stores them, so no answer can carry them.

type Input = Record<string, unknown>;

const SETTINGS = 'whatsapp_settings';
const MESSAGES = 'whatsapp_messages';

const CHANNELS = ['SMS', 'WHATSAPP', 'WHATSAPP_THEN_SMS'];
const SENDERS = ['NONE', 'TARVEN_MANAGED', 'SCHOOL_OWNED'];

const MANAGED_NUMBER = '+234 700 888 0000';
const MANAGED_NAME = 'TVH';

export const TEMPLATES = [
  {
    key: 'ABSENCE',
    label: 'Absence',
    text: '{{student}} was marked absent at {{school}} today.',
  },
  {
    key: 'CONSECUTIVE_ABSENCE',
    label: 'Absent several days',
    text: '{{student}} has been absent from {{school}} for {{days}} school days in a row.',
  },
  {
    key: 'ARRIVED_AFTER_ABSENCE',
    label: 'Arrived after absence',
    text: '{{student}} has now arrived at {{school}}.',
  },
  {
    key: 'REPORT_PUBLISHED',
    label: 'Report card ready',
    text: "{{student}}'s report card from {{school}} is ready in the parent app.",
  },
  {
    key: 'ANNOUNCEMENT',
    label: 'Announcement',
    text: 'A new announcement from {{school}} is waiting in the parent app.',
  },
];

const obj = (v: unknown): Input =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Input) : {};

function settingsRecord(app: App, school: string): StoredRecord {
  const found = app.records.list(SETTINGS, { school })[0];
  if (found) return found;
  return app.writer.create(SETTINGS, school, {
    channel: 'SMS',
    senderMode: 'NONE',
    reportPublished: false,
    announcements: false,
    managedAvailable: false,
    ownNumber: null,
    templateStatus: {},
  });
}

function overviewOf(app: App, school: string) {
  const d = settingsRecord(app, school).data;
  const own = d.ownNumber ? obj(d.ownNumber) : null;
  const statuses = obj(d.templateStatus);
  const errors = obj(d.templateError);
  const managed = d.managedAvailable === true;
  const sender = String(d.senderMode);
  const active =
    sender === 'SCHOOL_OWNED'
      ? {
          status: own?.status ?? null,
          displayPhoneNumber: own?.displayPhoneNumber ?? null,
          verifiedBusinessName: own?.verifiedBusinessName ?? null,
          lastError: own?.lastError ?? null,
        }
      : sender === 'TARVEN_MANAGED'
        ? {
            status: managed ? 'CONNECTED' : 'NOT_AVAILABLE',
            displayPhoneNumber: MANAGED_NUMBER,
            verifiedBusinessName: MANAGED_NAME,
            lastError: null,
          }
        : { status: null, displayPhoneNumber: null, verifiedBusinessName: null, lastError: null };
  return {
    __typename: 'WhatsAppOverview',
    channel: d.channel,
    senderMode: sender,
    ...active,
    reportPublished: d.reportPublished === true,
    announcements: d.announcements === true,
    managedAvailable: managed,
    ownNumber: own
      ? {
          __typename: 'WhatsAppOwnNumber',
          status: own.status ?? null,
          phoneNumberId: own.phoneNumberId ?? null,
          wabaId: own.wabaId ?? null,
          displayPhoneNumber: own.displayPhoneNumber ?? null,
          verifiedBusinessName: own.verifiedBusinessName ?? null,
          lastError: own.lastError ?? null,
          hasAppSecret: own.hasAppSecret === true,
          webhookVerifyToken: own.webhookVerifyToken ?? null,
        }
      : null,
    templates: TEMPLATES.map((t) => ({
      __typename: 'WhatsAppTemplate',
      ...t,
      status: typeof statuses[t.key] === 'string' ? statuses[t.key] : 'APPROVED',
      error: typeof errors[t.key] === 'string' ? errors[t.key] : null,
    })),
  };
}

function whatsAppOverview(_args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return overviewOf(ctx.app, claims.school);
}

function whatsAppMessages(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const status = trimmedText(args.status);
  const limit = Number.isInteger(args.limit)
    ? Math.min(Math.max(args.limit as number, 1), 100)
    : 20;
  const offset = Number.isInteger(args.offset) ? Math.max(args.offset as number, 0) : 0;
  const sentAt = (m: RecordData) => String(m.sentAt ?? m.createdAt);
  const all = ctx.app.records
    .list(MESSAGES, { school: claims.school })
    .map((r) => r.data)
    .filter((m) => !status || m.status === status)
    .sort((a, b) => sentAt(b).localeCompare(sentAt(a)));
  return {
    __typename: 'WhatsAppMessagePage',
    total: all.length,
    items: all.slice(offset, offset + limit).map((m) => ({
      __typename: 'WhatsAppMessage',
      id: m.id,
      eventType: m.eventType ?? null,
      to: m.to ?? null,
      studentName: m.studentName ?? null,
      status: m.status ?? null,
      error: m.error ?? null,
      createdAt: sentAt(m),
    })),
  };
}

function updateMessagingSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = obj(args.input);
  const rec = settingsRecord(ctx.app, claims.school);
  const channel = trimmedText(input.channel);
  const senderMode = trimmedText(input.senderMode);
  if (!CHANNELS.includes(channel)) throw badInput('Choose how attendance alerts are sent.');
  if (!SENDERS.includes(senderMode)) throw badInput('Choose a WhatsApp number.');
  if (channel !== 'SMS' && senderMode === 'NONE')
    throw badInput('Choose a WhatsApp number before sending alerts on WhatsApp.');
  if (senderMode === 'TARVEN_MANAGED' && rec.data.managedAvailable !== true)
    throw badInput("TVH's number is not available yet.");
  if (senderMode === 'SCHOOL_OWNED' && obj(rec.data.ownNumber).status !== 'CONNECTED')
    throw badInput("Connect your school's own number first.");
  ctx.app.writer.update(rec, {
    channel,
    senderMode,
    reportPublished: input.reportPublished === true,
    announcements: input.announcements === true,
  });
  return overviewOf(ctx.app, claims.school);
}

function connectWhatsAppSender(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = obj(args.input);
  const phoneNumberId = trimmedText(input.phoneNumberId);
  const wabaId = trimmedText(input.wabaId);
  const accessToken = trimmedText(input.accessToken);
  if (!phoneNumberId || !wabaId || !accessToken)
    throw badInput(
      'Give the phone number ID, the WhatsApp Business account ID and the access token.',
    );
  // Stands in for the provider's own check of the token.
  if (accessToken === 'invalid')
    throw badInput('Meta did not accept this access token. Check it and try again.');
  const school = ctx.app.records.get('schools', claims.school)?.data;
  ctx.app.writer.update(settingsRecord(ctx.app, claims.school), {
    ownNumber: {
      status: 'CONNECTED',
      phoneNumberId,
      wabaId,
      displayPhoneNumber: null,
      verifiedBusinessName: trimmedText(school?.name) || null,
      lastError: null,
      hasAppSecret: trimmedText(input.appSecret) !== '',
      webhookVerifyToken: randomBytes(16).toString('hex'),
    },
  });
  return overviewOf(ctx.app, claims.school);
}

/** Alerts sent from the number that goes away fall back to SMS. */
function disconnectWhatsAppSender(_args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = settingsRecord(ctx.app, claims.school);
  const patch: RecordData = { ownNumber: null };
  if (rec.data.senderMode === 'SCHOOL_OWNED')
    Object.assign(patch, {
      senderMode: 'NONE',
      channel: 'SMS',
      reportPublished: false,
      announcements: false,
    });
  ctx.app.writer.update(rec, patch);
  return overviewOf(ctx.app, claims.school);
}

/** Templates never sent to Meta are submitted; the others keep what Meta last said. */
function syncWhatsAppTemplates(_args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = settingsRecord(ctx.app, claims.school);
  const statuses = { ...obj(rec.data.templateStatus) } as RecordData;
  for (const [key, status] of Object.entries(statuses))
    if (status === 'NOT_SUBMITTED') statuses[key] = 'PENDING';
  ctx.app.writer.update(rec, {
    templateStatus: statuses,
    templatesCheckedAt: new Date().toISOString(),
  });
  return overviewOf(ctx.app, claims.school);
}

function sendWhatsAppTest(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = settingsRecord(ctx.app, claims.school);
  const phone = trimmedText(args.phone)
    .replace(/[\s()-]/g, '')
    .replace(/^\+/, '');
  if (rec.data.senderMode === 'NONE')
    return {
      __typename: 'WhatsAppTestResult',
      ok: false,
      message: 'Choose a WhatsApp number first.',
    };
  if (!/^\d{7,15}$/.test(phone))
    return {
      __typename: 'WhatsAppTestResult',
      ok: false,
      message: "That doesn't look like a WhatsApp number. Use digits only, with the country code.",
    };
  ctx.app.writer.create(MESSAGES, claims.school, {
    eventType: 'TEST',
    to: phone,
    studentName: null,
    status: 'SENT',
    error: null,
  });
  // This server reaches no WhatsApp provider: the test is kept in the log, and the answer says so.
  return {
    __typename: 'WhatsAppTestResult',
    ok: true,
    message: `Test message recorded for +${phone}. This server has no WhatsApp connection, so it was not sent.`,
  };
}

/**
 * Records every family number of the school's students (or one class section's) as agreed or
 * not, leaving the numbers whose parent chose for themselves; answers how many were recorded.
 */
function recordWhatsAppConsentForClass(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  if (typeof args.consented !== 'boolean') throw badInput('Say whether they agreed.');
  const section = idOf(args.classSectionId);
  let count = 0;
  for (const student of ctx.app.records.list('students', { school: claims.school })) {
    if (student.data.isActive === false) continue;
    if (section && idOf(student.data.class) !== section) continue;
    count += recordFamilyConsents(ctx, claims.school, student, args.consented);
  }
  return count;
}

/** Test control: what Meta would say, and a message log to read. */
export const messagingControlRoutes: Record<string, (app: App, body: Input) => unknown> = {
  'POST /whatsapp': (app, body) => {
    const school = trimmedText(body.schoolId);
    if (!school || !app.records.get('schools', school))
      throw new Error('Give an existing schoolId.');
    const rec = settingsRecord(app, school);
    const patch: RecordData = {};
    if (typeof body.managedAvailable === 'boolean') patch.managedAvailable = body.managedAvailable;
    // Settings as an older server may have stored them, past the checks a save makes today.
    const settings = obj(body.settings);
    for (const key of ['channel', 'senderMode', 'reportPublished', 'announcements'])
      if (key in settings) patch[key] = settings[key] as RecordData[string];
    const templates = obj(body.templates);
    const statuses = { ...obj(rec.data.templateStatus) } as RecordData;
    for (const [key, status] of Object.entries(templates)) {
      if (!TEMPLATES.some((t) => t.key === key)) throw new Error(`No template ${key}.`);
      if (typeof status !== 'string' || !status) throw new Error(`Give a status for ${key}.`);
      statuses[key] = status;
    }
    patch.templateStatus = statuses;
    app.writer.update(rec, patch);
    const messages = Array.isArray(body.messages) ? body.messages : [];
    for (const m of messages) app.writer.create(MESSAGES, school, obj(m) as RecordData);
    return { overview: overviewOf(app, school) };
  },
};

export const messagingFields = {
  query: {
    whatsAppOverview: { type: 'WhatsAppOverview', resolve: whatsAppOverview },
    whatsAppMessages: { type: 'WhatsAppMessagePage', resolve: whatsAppMessages },
  },
  mutation: {
    updateMessagingSettings: { type: 'WhatsAppOverview', resolve: updateMessagingSettings },
    connectWhatsAppSender: { type: 'WhatsAppOverview', resolve: connectWhatsAppSender },
    disconnectWhatsAppSender: { type: 'WhatsAppOverview', resolve: disconnectWhatsAppSender },
    syncWhatsAppTemplates: { type: 'WhatsAppOverview', resolve: syncWhatsAppTemplates },
    sendWhatsAppTest: { type: 'WhatsAppTestResult', resolve: sendWhatsAppTest },
    recordWhatsAppConsentForClass: { type: 'Int', resolve: recordWhatsAppConsentForClass },
  },
} satisfies Record<'query' | 'mutation', RootFields<RequestCtx>>;
