import { describe, expect, it } from 'vitest';
import {
  canConnect,
  chooseSender,
  connectInput,
  formChanged,
  messageLabel,
  senderLine,
  statusChip,
  unapprovedCount,
  whatsAppWithoutSender,
  type MessagingForm,
  type MessagingOverview,
} from './messagingForm';

const OVERVIEW: MessagingOverview = {
  channel: 'WHATSAPP',
  senderMode: 'TARVEN_MANAGED',
  status: 'CONNECTED',
  displayPhoneNumber: null,
  verifiedBusinessName: null,
  lastError: null,
  reportPublished: true,
  announcements: false,
  managedAvailable: true,
  ownNumber: null,
  templates: [],
};

const FORM: MessagingForm = {
  channel: 'WHATSAPP',
  senderMode: 'TARVEN_MANAGED',
  reportPublished: true,
  announcements: false,
};

describe('the messaging form', () => {
  it.each([
    ['QUEUED', 'Waiting', 'warn'],
    ['SENT', 'Sent', 'ok'],
    ['DELIVERED', 'Delivered', 'ok'],
    ['READ', 'Read', 'ok'],
    ['FAILED', 'Failed', 'bad'],
    ['APPROVED', 'Approved', 'ok'],
    ['PENDING', 'Waiting for Meta', 'warn'],
    ['REJECTED', 'Rejected by Meta', 'bad'],
    ['PAUSED', 'Paused by Meta', 'warn'],
    ['DISABLED', 'Disabled by Meta', 'bad'],
    ['NOT_SUBMITTED', 'Not submitted', 'muted'],
    ['CONNECTED', 'CONNECTED', 'ok'],
    ['ERROR', 'ERROR', 'bad'],
    ['SUSPENDED', 'SUSPENDED', 'muted'],
  ])('shows the status %s as "%s" in %s', (status, text, tone) => {
    expect(statusChip(status)).toEqual({ text, tone });
  });

  it('takes the alerts back to SMS when no number is chosen, and only then', () => {
    expect(chooseSender(FORM, 'NONE')).toEqual({ ...FORM, senderMode: 'NONE', channel: 'SMS' });
    expect(chooseSender(FORM, 'SCHOOL_OWNED')).toEqual({ ...FORM, senderMode: 'SCHOOL_OWNED' });
    expect(whatsAppWithoutSender({ ...FORM, senderMode: 'NONE' })).toBe(true);
    expect(whatsAppWithoutSender({ ...FORM, senderMode: 'NONE', channel: 'SMS' })).toBe(false);
  });

  it('differs from the stored configuration only when a choice does', () => {
    expect(formChanged(FORM, OVERVIEW)).toBe(false);
    expect(formChanged({ ...FORM, announcements: true }, OVERVIEW)).toBe(true);
    expect(formChanged({ ...FORM, channel: 'WHATSAPP_THEN_SMS' }, OVERVIEW)).toBe(true);
  });

  it('sends the connection details trimmed, and no app secret as null', () => {
    const details = { phoneNumberId: ' 1 ', wabaId: '2 ', accessToken: ' t ', appSecret: '   ' };
    expect(canConnect(details)).toBe(true);
    expect(canConnect({ ...details, accessToken: '  ' })).toBe(false);
    expect(connectInput(details)).toEqual({
      phoneNumberId: '1',
      wabaId: '2',
      accessToken: 't',
      appSecret: null,
    });
    expect(connectInput({ ...details, appSecret: ' s ' }).appSecret).toBe('s');
  });

  it('names messages, templates waiting and the number sent from', () => {
    expect(messageLabel({ eventType: 'CONSECUTIVE_ABSENCE', studentName: 'Ada Obi' })).toBe(
      'Absent several days · Ada Obi',
    );
    expect(messageLabel({ eventType: 'TEST', studentName: null })).toBe('Test');
    expect(messageLabel({ eventType: 'NEW_KIND', studentName: null })).toBe('NEW_KIND');
    const t = { key: 'A', label: 'A', text: '', error: null };
    expect(
      unapprovedCount([
        { ...t, status: 'APPROVED' },
        { ...t, status: 'PENDING' },
        { ...t, status: 'NOT_SUBMITTED' },
      ]),
    ).toBe(2);
    const own = {
      status: 'CONNECTED',
      phoneNumberId: '1098',
      wabaId: '2',
      displayPhoneNumber: null,
      verifiedBusinessName: null,
      lastError: null,
      hasAppSecret: false,
      webhookVerifyToken: null,
    };
    expect(senderLine({ ...OVERVIEW, senderMode: 'SCHOOL_OWNED', ownNumber: own })).toBe(
      'Sending from 1098',
    );
    expect(senderLine({ ...OVERVIEW, displayPhoneNumber: '+234 700' })).toBe(
      'Sending from +234 700',
    );
  });
});
