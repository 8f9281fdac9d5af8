// A message to a student and, when ticked, to the student's parents who have an account.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { KitField } from '../kit/KitField';
import { KitInput, KitSelect, KitTextArea } from '../kit/KitControls';
import { KitModal } from '../kit/KitModal';
import { displayName } from '@tvh/common/naming/personName';
import { sendNotices, type Notice } from './sendNotices';
import { useLinkedParents } from './useLinkedParents';
import styles from './MessageStudentDialog.module.css';

export interface MessageStudentDialogProps {
  student: { id: string; firstName?: unknown; lastName?: unknown; studentId?: unknown };
  onClose(): void;
  /** How many people the message reached. */
  onSent(count: number): void;
}

const KINDS = [
  ['INFO', 'Information'],
  ['REMINDER', 'Reminder'],
  ['ALERT', 'Alert'],
] as const;

export function MessageStudentDialog({ student, onClose, onSent }: MessageStudentDialogProps) {
  const client = useApolloClient();
  const { parents } = useLinkedParents(student.id);
  const [toStudent, setToStudent] = useState(true);
  const [toParents, setToParents] = useState(false);
  const [title, setTitle] = useState('');
  const [kind, setKind] = useState('INFO');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);
  const [notSent, setNotSent] = useState<string[]>([]);
  const name = displayName({ ...student, studentId: student.studentId ?? student.id });
  const hasParents = parents.length > 0;
  const recipients = (toStudent ? 1 : 0) + (toParents && hasParents ? parents.length : 0);
  const canSend = title.trim() !== '' && message.trim() !== '' && recipients > 0;

  const send = async () => {
    const base = { title: title.trim(), message: message.trim(), type: kind };
    const notices: Notice[] = [];
    if (toStudent)
      notices.push({ ...base, recipientId: student.id, recipientModel: 'Student', name });
    if (toParents)
      for (const parent of parents)
        notices.push({
          ...base,
          recipientId: parent.id,
          recipientModel: 'Parent',
          name: parent.name,
        });
    setSending(true);
    const { sent, failures } = await sendNotices(client, notices);
    setSending(false);
    setNotSent(failures.map((f) => `${f.notice.name}: ${f.message}`));
    if (sent === 0) return;
    onSent(sent);
    if (failures.length === 0) onClose();
  };

  return (
    <KitModal
      title={`Message ${name}`}
      onClose={onClose}
      onSave={() => void send()}
      saving={sending}
      canSave={canSend}
      saveLabel="Send"
      savingLabel="Sending…"
    >
      <label className={styles.tick}>
        <input
          type="checkbox"
          checked={toStudent}
          onChange={(e) => setToStudent(e.target.checked)}
        />
        Send to the student
      </label>
      <label className={styles.tick}>
        <input
          type="checkbox"
          checked={toParents && hasParents}
          disabled={!hasParents}
          onChange={(e) => setToParents(e.target.checked)}
        />
        {hasParents
          ? `Send to linked parents (${parents.map((p) => p.name).join(', ')})`
          : 'No linked parents with an account'}
      </label>
      <KitField label="Title *">
        <KitInput
          type="text"
          value={title}
          maxLength={120}
          onChange={(e) => setTitle(e.target.value)}
        />
      </KitField>
      <KitField label="Kind">
        <KitSelect value={kind} options={KINDS} onChange={(e) => setKind(e.target.value)} />
      </KitField>
      <KitField label="Message *">
        <KitTextArea
          value={message}
          rows={5}
          maxLength={1000}
          onChange={(e) => setMessage(e.target.value)}
        />
      </KitField>
      {notSent.length ? (
        <p className={styles.failure} role="alert">
          {`Not sent to ${notSent.join('; ')}`}
        </p>
      ) : null}
    </KitModal>
  );
}
