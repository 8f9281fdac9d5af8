// Which of a student's family numbers may get WhatsApp messages from the school.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { RECORD_WHATSAPP_CONSENT, WHATSAPP_CONSENTS } from '../api/studentPageDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { useNotify } from '@/ui/kit';
import { DetailBlock } from './StudentDetailParts';
import styles from './WhatsAppConsentPanel.module.css';

export interface Consent {
  phone: string;
  name?: string | null;
  status?: string | null;
  source?: string | null;
}

const STATUS_TEXT: Record<string, string> = { OPTED_IN: 'Agreed', OPTED_OUT: 'Said no' };
const SOURCE_TEXT: Record<string, string> = {
  PARENT_APP: 'chosen by the parent',
  ADMIN_RECORDED: 'recorded by the school',
  INBOUND_STOP: 'the parent replied STOP',
};

/** A parent's own choice (in the app, or by replying STOP) is theirs to change. */
export const parentDecided = (c: Consent) =>
  c.source === 'PARENT_APP' || c.source === 'INBOUND_STOP';

export function WhatsAppConsentPanel({ studentId }: { studentId: string }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [consents, setConsents] = useState<Consent[] | null>(null);
  const [saving, setSaving] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    client
      .query<{ whatsAppConsents?: Consent[] }>({
        query: WHATSAPP_CONSENTS,
        variables: { studentId },
        fetchPolicy: 'network-only',
      })
      .then(
        (answer) => {
          if (live) setConsents(answer.data?.whatsAppConsents ?? []);
        },
        (err: unknown) => {
          console.warn('[WhatsAppConsentPanel] consents could not be read:', err);
          if (live) setConsents([]);
        },
      );
    return () => {
      live = false;
    };
  }, [client, studentId]);

  // Hidden on error and when there is no number to ask about.
  if (!consents || consents.length === 0) return null;

  const tick = async (consent: Consent, consented: boolean) => {
    setSaving(consent.phone);
    try {
      const data = await mutateOrThrow(client, RECORD_WHATSAPP_CONSENT, {
        studentId,
        phone: consent.phone,
        consented,
      });
      if (data.recordWhatsAppConsent) setConsents(data.recordWhatsAppConsent);
    } catch (err) {
      notify('error', failureText(err, "Couldn't save that."));
    } finally {
      setSaving(null);
    }
  };

  return (
    <DetailBlock title="WhatsApp messages">
      <p className={styles.hint}>
        Tick a number once its owner has agreed to get WhatsApp messages from the school, for
        example on the enrolment form.
      </p>
      <ul className={styles.list}>
        {consents.map((c) => {
          const decided = parentDecided(c);
          return (
            <li key={c.phone} className={styles.row}>
              <label className={styles.tick}>
                <input
                  type="checkbox"
                  checked={c.status === 'OPTED_IN'}
                  disabled={saving !== null || decided}
                  onChange={(e) => void tick(c, e.target.checked)}
                />
                <span className={styles.phone}>{`+${c.phone}`}</span>
                {c.name ? <span>{c.name}</span> : null}
              </label>
              <span className={styles.status}>
                {STATUS_TEXT[c.status ?? ''] ?? 'Not asked'}
                {c.source && SOURCE_TEXT[c.source] ? ` · ${SOURCE_TEXT[c.source]}` : ''}
              </span>
              {decided ? (
                <span className={styles.hint}>Only the parent can switch this back on.</span>
              ) : null}
            </li>
          );
        })}
      </ul>
    </DetailBlock>
  );
}
