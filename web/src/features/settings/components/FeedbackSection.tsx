import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitInput, KitSelect, KitTextArea } from '@/ui/kit/KitControls';
import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { feedbackEntries, useFeedback, type FeedbackEntry } from '../hooks/useFeedback';
import { FormActions, FormGrid } from './FormGrid';
import { SettingsCard } from './SettingsCard';
import styles from './FeedbackSection.module.css';

const CATEGORIES = [
  ['GENERAL', 'General feedback'],
  ['FEATURE_REQUEST', 'Feature request'],
  ['BUG', 'Bug report'],
] as const;

const FAQ: ReadonlyArray<readonly [string, string]> = [
  [
    'Does Tarven work without an internet connection?',
    'Yes — every module (attendance, grades, assignments, timetables, etc.) reads and writes to a local, encrypted database first. Changes sync to the server automatically whenever a connection is available.',
  ],
  [
    'What happens to my data if I lose connectivity mid-edit?',
    "Nothing is lost. Writes are saved locally and queued in a sync log; they push to the server as soon as you're back online.",
  ],
  [
    "Who can see my school's Integration & API key?",
    "Only signed-in administrators of this school. Treat it like a password — anyone with the key can access your school's data through the API.",
  ],
  [
    'How do I report a bug or suggest a feature?',
    'Use the Feedback & Suggestions section — submissions are reviewed by the Tarven team.',
  ],
];

function Entries({
  title,
  entries,
  onRemove,
}: {
  title: string;
  entries: FeedbackEntry[];
  onRemove: (id: string) => void;
}) {
  if (!entries.length) return null;
  return (
    <div className={styles.entries}>
      <h3 className={styles.subTitle}>{title}</h3>
      <ul className={styles.list}>
        {entries.map((e) => (
          <li key={e.id} className={styles.entry}>
            <div className={styles.entryText}>
              <span className={styles.subject}>{e.subject}</span>
              <span className={styles.message}>{e.message}</span>
            </div>
            <KitBadge tone={e.status === 'RESOLVED' ? 'ok' : 'warn'}>
              {titleCase(e.status)}
            </KitBadge>
            <KitButton kind="ghost" onClick={() => onRemove(e.id)}>
              Remove
            </KitButton>
          </li>
        ))}
      </ul>
    </div>
  );
}

export function FeedbackSection({ school }: { school: StoredRecord }) {
  const { submit, remove, sending, online } = useFeedback();
  const [category, setCategory] = useState('GENERAL');
  const [subject, setSubject] = useState('');
  const [message, setMessage] = useState('');
  const send = async () => {
    if (await submit(category, subject, message)) {
      setCategory('GENERAL');
      setSubject('');
      setMessage('');
    }
  };
  const entries = feedbackEntries(school).filter((e) => e.category !== 'SUPPORT');
  return (
    <SettingsCard section="feedback" title="Feedback & Suggestions">
      <FormGrid>
        <KitField label="Category">
          <KitSelect
            options={CATEGORIES}
            value={category}
            onChange={(e) => setCategory(e.target.value)}
          />
        </KitField>
        <KitField label="Subject">
          <KitInput
            placeholder="Short summary"
            value={subject}
            onChange={(e) => setSubject(e.target.value)}
          />
        </KitField>
      </FormGrid>
      <KitField label="Message">
        <KitTextArea
          rows={4}
          placeholder="Tell us what's on your mind"
          value={message}
          onChange={(e) => setMessage(e.target.value)}
        />
      </KitField>
      <FormActions>
        <KitButton onClick={() => void send()} busy={sending} disabled={!online}>
          Submit
        </KitButton>
      </FormActions>
      <Entries title="Your submissions" entries={entries} onRemove={(id) => void remove(id)} />
    </SettingsCard>
  );
}

export function SupportSection({ school }: { school: StoredRecord }) {
  const navigate = useNavigate();
  const { submit, remove, sending, online } = useFeedback();
  const [subject, setSubject] = useState('');
  const [message, setMessage] = useState('');
  const send = async () => {
    if (await submit(null, subject, message)) {
      setSubject('');
      setMessage('');
    }
  };
  const entries = feedbackEntries(school).filter((e) => e.category === 'SUPPORT');
  return (
    <SettingsCard
      section="support"
      title="Support & Help"
      action={{ label: 'More', onClick: () => navigate('/admin/help') }}
    >
      <h3 className={styles.subTitle}>Frequently Asked Questions</h3>
      <dl className={styles.faq}>
        {FAQ.map(([q, a]) => (
          <div key={q} className={styles.qa}>
            <dt className={styles.question}>{q}</dt>
            <dd className={styles.answer}>{a}</dd>
          </div>
        ))}
      </dl>
      <KitField label="Subject">
        <KitInput
          placeholder="What do you need help with?"
          value={subject}
          onChange={(e) => setSubject(e.target.value)}
        />
      </KitField>
      <KitField label="Message">
        <KitTextArea
          rows={4}
          placeholder="Describe the issue you're facing"
          value={message}
          onChange={(e) => setMessage(e.target.value)}
        />
      </KitField>
      <FormActions>
        <KitButton onClick={() => void send()} busy={sending} disabled={!online}>
          Send to support
        </KitButton>
      </FormActions>
      <Entries title="Your support requests" entries={entries} onRemove={(id) => void remove(id)} />
    </SettingsCard>
  );
}
