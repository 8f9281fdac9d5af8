import type { Timers } from '@/sync/timers';
import { KitButton, KitField, KitInput, KitTextArea } from '@/ui/kit';
import { useSupportMessage } from '../hooks/useSupportMessage';
import styles from '../pages/HelpPage.module.css';
import { HelpIcon } from './HelpIcon';

const BUTTON = { idle: 'Send message', sending: 'Sending…', sent: 'Sent' } as const;

export function ContactCard({
  line,
  hint,
  schoolId,
  timers,
}: {
  line: string;
  hint: string;
  schoolId: string | null;
  timers?: Timers;
}) {
  const form = useSupportMessage(schoolId, timers);
  return (
    <section className={styles.contact} aria-labelledby="help-contact-title">
      <div className={styles.contactHead}>
        <HelpIcon name="chat" className={styles.contactIcon} />
        <div>
          <h2 id="help-contact-title" className={styles.contactTitle}>
            Still need help?
          </h2>
          <p className={styles.contactLine}>{line}</p>
        </div>
      </div>
      {/* Enter in the subject sends as the button does, and meets the same checks. */}
      <form
        className={styles.form}
        onSubmit={(e) => {
          e.preventDefault();
          void form.send();
        }}
      >
        <KitField label="Subject">
          <KitInput
            placeholder="Brief summary of your issue"
            value={form.subject}
            onChange={(e) => form.setSubject(e.target.value)}
          />
        </KitField>
        <KitField label="Message">
          <KitTextArea
            rows={4}
            placeholder="Describe what happened, what you expected, and any steps to reproduce…"
            value={form.message}
            onChange={(e) => form.setMessage(e.target.value)}
          />
        </KitField>
        <div className={styles.formFoot}>
          <p className={styles.hint}>{hint}</p>
          <KitButton
            disabled={!form.online || form.state !== 'idle'}
            onClick={() => void form.send()}
          >
            {BUTTON[form.state]}
          </KitButton>
        </div>
      </form>
    </section>
  );
}
