import { useState } from 'react';
import { KitButton, KitField, KitInput, KitTable, type KitColumn } from '@/ui/kit';
import {
  senderLine,
  unapprovedCount,
  type MessageTemplate,
  type MessagingOverview,
} from '../messagingForm';
import { FormActions, FormGrid } from './FormGrid';
import { Note } from './Note';
import { StatusChip } from './StatusChip';
import styles from './MessagingSection.module.css';

const TEMPLATE_COLUMNS: KitColumn<MessageTemplate>[] = [
  { head: 'Message', cell: (t) => t.label, width: '12rem' },
  {
    head: 'Wording',
    cell: (t) => (
      <span className={styles.status}>
        <span>{t.text}</span>
        {t.error ? <span className={styles.error}>{t.error}</span> : null}
      </span>
    ),
  },
  { head: 'Status', cell: (t) => <StatusChip status={t.status} />, width: '10rem' },
];

const WHO_AGREED =
  "A parent agrees in the parent app (Profile), or you record it for each number on a student's page. A parent who replies STOP is never messaged again.";

/** Sending on WhatsApp once a number is chosen: its status, the templates, consent, a test. */
export function WhatsAppSenderPanel({
  overview,
  busy,
  checking,
  sending,
  onCheckTemplates,
  onRecordConsent,
  onSendTest,
}: {
  overview: MessagingOverview;
  busy: boolean;
  checking: boolean;
  sending: boolean;
  onCheckTemplates: () => void;
  onRecordConsent: (consented: boolean) => void;
  onSendTest: (phone: string) => void;
}) {
  const [phone, setPhone] = useState('');
  const waiting = unapprovedCount(overview.templates);
  return (
    <>
      <div className={styles.block}>
        <p className={styles.line}>
          <span>{senderLine(overview)}</span>
          <StatusChip status={overview.status} />
        </p>
        {overview.lastError ? <p className={styles.error}>{overview.lastError}</p> : null}
      </div>
      <div className={styles.block}>
        <div className={styles.line}>
          <h3 className={styles.heading}>Messages</h3>
          <KitButton kind="ghost" busy={busy} onClick={onCheckTemplates}>
            {checking ? 'Checking…' : 'Check with Meta'}
          </KitButton>
        </div>
        <p className={styles.muted}>
          Meta must approve the wording of each message before it can be sent. Approval usually
          takes minutes, sometimes a day.
        </p>
        {waiting > 0 ? (
          <Note>
            {waiting} message(s) are not approved yet and won&apos;t be sent on WhatsApp until they
            are.
          </Note>
        ) : null}
        <KitTable columns={TEMPLATE_COLUMNS} rows={overview.templates} rowKey="key" />
      </div>
      <div className={styles.block}>
        <h3 className={styles.heading}>Who has agreed</h3>
        <p className={styles.muted}>{WHO_AGREED}</p>
        <FormActions>
          <KitButton kind="ghost" busy={busy} onClick={() => onRecordConsent(true)}>
            Our enrolment form collects consent: record it for every number
          </KitButton>
          <KitButton kind="ghost" busy={busy} onClick={() => onRecordConsent(false)}>
            Remove it for every number
          </KitButton>
        </FormActions>
      </div>
      <div className={styles.block}>
        <h3 className={styles.heading}>Send yourself a test</h3>
        <FormGrid>
          <KitField label="Your own WhatsApp number">
            <KitInput type="tel" value={phone} onChange={(e) => setPhone(e.target.value)} />
          </KitField>
        </FormGrid>
        <FormActions>
          <KitButton
            busy={busy}
            disabled={phone.trim() === ''}
            onClick={() => onSendTest(phone.trim())}
          >
            {sending ? 'Sending…' : 'Send test'}
          </KitButton>
        </FormActions>
      </div>
    </>
  );
}
