// The teacher's word on one submission: a quick comment kept on it, and the comment thread.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { COMMENT_ON_SUBMISSION, SET_SUBMISSION_TEACHER_COMMENT } from '../api/assignmentDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitInput, KitTextArea, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import styles from './SubmissionComments.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- the server's answer is loose JSON */
type Loose = Record<string, any>;

const authorOf = (c: Loose): string =>
  [c.author?.firstName, c.author?.lastName].filter(Boolean).join(' ') || c.authorModel || '—';

export function SubmissionComments({
  assignmentId,
  submission: s,
  onChanged,
}: {
  assignmentId: string;
  submission: Loose;
  /** The server's copy of the submission after a change. */
  onChanged: (submission: Loose) => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [quick, setQuick] = useState<string>(s.teacherComment ?? '');
  const [writing, setWriting] = useState(false);
  const [body, setBody] = useState('');
  const comments: Loose[] = Array.isArray(s.comments) ? s.comments : [];

  const failed = (err: unknown) =>
    notify('error', err instanceof Error && err.message ? err.message : 'Failed to save comment');

  const saveQuick = async () => {
    try {
      const data = await mutateOrThrow(client, SET_SUBMISSION_TEACHER_COMMENT, {
        assignmentId,
        submissionId: s.id,
        comment: quick,
      });
      onChanged(data.setSubmissionTeacherComment);
    } catch (err) {
      failed(err);
    }
  };

  const post = async () => {
    const text = body.trim();
    if (!text) return;
    setWriting(false);
    setBody('');
    try {
      const data = await mutateOrThrow(client, COMMENT_ON_SUBMISSION, {
        input: { assignmentId, submissionId: s.id, body: text },
      });
      onChanged(data.commentOnSubmission);
    } catch (err) {
      failed(err);
    }
  };

  const name = [s.student?.firstName, s.student?.lastName].filter(Boolean).join(' ');
  return (
    <div className={styles.comments}>
      <div className={styles.row}>
        <span className={styles.label}>Teacher comment</span>
        <KitInput
          aria-label={`Teacher comment for ${name}`}
          placeholder="Add a quick comment…"
          value={quick}
          onChange={(e) => setQuick(e.target.value)}
        />
        <KitButton kind="ghost" onClick={() => void saveQuick()}>
          Save
        </KitButton>
      </div>
      <strong className={styles.label}>Comments ({comments.length})</strong>
      <ul className={styles.list}>
        {comments.map((c) => (
          <li key={c.id}>
            <span className={styles.meta}>
              {authorOf(c)} · {formatDate(c.createdAt, true)}
            </span>
            <p>{c.body}</p>
          </li>
        ))}
      </ul>
      {writing ? (
        <div className={styles.row}>
          <KitTextArea
            aria-label={`Comment for ${name}`}
            placeholder="Add a comment…"
            value={body}
            onChange={(e) => setBody(e.target.value)}
          />
          <KitButton kind="ghost" onClick={() => setWriting(false)}>
            Cancel
          </KitButton>
          <KitButton disabled={!body.trim()} onClick={() => void post()}>
            Post
          </KitButton>
        </div>
      ) : (
        <KitButton kind="ghost" onClick={() => setWriting(true)}>
          + Add comment
        </KitButton>
      )}
    </div>
  );
}
