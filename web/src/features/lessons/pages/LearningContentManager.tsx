// "Learning Centre Content": teachers write content for the students' application and submit
// it; the administrator publishes it, takes it down or sends it back. Online only.
import { useApolloClient } from '@apollo/client';
import { Plus } from 'lucide-react';
import { useState } from 'react';
import {
  CREATE_LEARNING_CONTENT,
  DELETE_LEARNING_CONTENT,
  REJECT_LEARNING_CONTENT,
  SET_LEARNING_CONTENT_PUBLISHED,
  SUBMIT_LEARNING_CONTENT,
  UPDATE_LEARNING_CONTENT,
} from '../api/learningContentDocuments';
import { Prompt } from '@/ui/components/Prompt';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitPage, KitTabs, useNotify } from '@/ui/kit';
import { LearningContentCard } from '../components/LearningContentCard';
import { LearningContentForm } from '../components/LearningContentForm';
import { SendBackDialog } from '../components/SendBackDialog';
import {
  useLearningContent,
  useLearningSubjects,
  type ContentFilter,
} from '../hooks/useLearningContent';
import {
  EMPTY_FORM,
  contentInputOf,
  formOf,
  type CardAction,
  type ContentForm,
  type LearningContent,
} from '../learning/contentModel';
import styles from '../components/LearningContent.module.css';

const ADMIN_TABS = [
  ['ALL', 'All content'],
  ['PENDING_REVIEW', 'Awaiting approval'],
] as const;

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The action's mutation, its variables and its texts. */
function actionCall(action: Exclude<CardAction, 'Send back'>, c: LearningContent) {
  switch (action) {
    case 'Submit for approval':
      return {
        doc: SUBMIT_LEARNING_CONTENT,
        vars: { id: c.id },
        done: 'Sent to the admin for approval.',
        failed: 'Failed to submit.',
      };
    case 'Take down':
      return {
        doc: SET_LEARNING_CONTENT_PUBLISHED,
        vars: { id: c.id, isPublished: false },
        done: 'Taken down.',
        failed: 'Failed to take it down.',
      };
    default:
      return {
        doc: SET_LEARNING_CONTENT_PUBLISHED,
        vars: { id: c.id, isPublished: !c.isPublished },
        done: c.isPublished ? 'Taken down.' : 'Published.',
        failed: 'Failed to update publish status.',
      };
  }
}

type Editing = { content: LearningContent | null; form: ContentForm };

export function LearningContentManager({ asTeacher = false }: { asTeacher?: boolean }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [tab, setTab] = useState<ContentFilter>('ALL');
  const filter: ContentFilter = asTeacher ? 'MINE' : tab;
  const list = useLearningContent(filter);
  const subjects = useLearningSubjects();
  const [busy, setBusy] = useState<string | null>(null);
  const [editing, setEditing] = useState<Editing | null>(null);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState<LearningContent | null>(null);
  const [sendingBack, setSendingBack] = useState<LearningContent | null>(null);

  /** Runs one card's mutation; the list is read again only when it succeeded. */
  const run = async (
    c: LearningContent,
    doc: Parameters<typeof mutateOrThrow>[1],
    vars: object,
    done: string,
    failed: string,
  ) => {
    setBusy(c.id);
    try {
      await mutateOrThrow(client, doc, vars);
      notify('success', done);
      await list.reload();
      return true;
    } catch (err) {
      notify('error', messageOf(err, failed));
      return false;
    } finally {
      setBusy(null);
    }
  };

  const onAction = (c: LearningContent, action: CardAction) => {
    if (action === 'Send back') {
      setSendingBack(c);
      return;
    }
    const call = actionCall(action, c);
    void run(c, call.doc, call.vars, call.done, call.failed);
  };

  const save = async (form: ContentForm) => {
    if (!editing) return;
    const original = editing.content;
    const retracts = asTeacher && original?.isPublished === true;
    setSaving(true);
    try {
      const input = contentInputOf(form);
      if (original)
        await mutateOrThrow(client, UPDATE_LEARNING_CONTENT, { id: original.id, input });
      else await mutateOrThrow(client, CREATE_LEARNING_CONTENT, { input });
      let done = 'Content updated.';
      if (!original)
        done = asTeacher
          ? "Saved as a draft. Submit it when it's ready."
          : 'Content created as a draft — publish it when ready.';
      else if (retracts) done = "Saved. It's waiting for the admin's approval again.";
      notify('success', done);
      setEditing(null);
      await list.reload();
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save content.'));
    } finally {
      setSaving(false);
    }
  };

  let body;
  if (list.loading && list.items.length === 0) body = <p className={styles.muted}>Loading…</p>;
  else if (list.items.length === 0 && !list.error)
    body = (
      <p className={styles.muted}>
        {filter === 'PENDING_REVIEW'
          ? 'Nothing is waiting for approval.'
          : 'No content yet — create your first piece.'}
      </p>
    );
  else
    body = (
      <ul className={styles.list} aria-label="Learning content" aria-busy={list.loading}>
        {list.items.map((c) => (
          <LearningContentCard
            key={c.id}
            content={c}
            asTeacher={asTeacher}
            subjects={subjects}
            busy={busy === c.id}
            onEdit={() => setEditing({ content: c, form: formOf(c) })}
            onDelete={() => setDeleting(c)}
            onAction={(action) => onAction(c, action)}
          />
        ))}
      </ul>
    );

  return (
    <KitPage
      title="Learning Centre Content"
      hint={
        asTeacher
          ? 'Write books, facts, images, videos and modules for your students. Submit them and the admin publishes them to the student app.'
          : "Create and publish books, facts, images, videos and modules for the student app. Teachers' content waits here for your approval."
      }
      actions={
        <KitButton onClick={() => setEditing({ content: null, form: EMPTY_FORM })}>
          <Plus size={16} aria-hidden /> New Content
        </KitButton>
      }
    >
      <div className={styles.stack}>
        {asTeacher ? null : <KitTabs tabs={ADMIN_TABS} value={tab} onChange={setTab} />}
        {list.error ? (
          <p className={styles.alert} role="alert">
            {list.error}
          </p>
        ) : null}
        {body}
        {list.hasMore ? (
          <KitButton
            kind="ghost"
            className={styles.more}
            busy={list.loading}
            onClick={() => void list.loadMore()}
          >
            Load more
          </KitButton>
        ) : null}
      </div>
      {editing ? (
        <LearningContentForm
          initial={editing.form}
          editingId={editing.content?.id ?? null}
          warnPublished={asTeacher && editing.content?.isPublished === true}
          subjects={subjects}
          saving={saving}
          onSave={(form) => void save(form)}
          onClose={() => setEditing(null)}
        />
      ) : null}
      {sendingBack ? (
        <SendBackDialog
          title={sendingBack.title ?? ''}
          saving={busy === sendingBack.id}
          onClose={() => setSendingBack(null)}
          onSend={(note) =>
            void run(
              sendingBack,
              REJECT_LEARNING_CONTENT,
              { id: sendingBack.id, note },
              'Sent back to the author.',
              'Failed to send back.',
            ).then((ok) => {
              if (ok) setSendingBack(null);
            })
          }
        />
      ) : null}
      <Prompt
        show={deleting !== null}
        setShow={(show) => {
          if (!show) setDeleting(null);
        }}
        header={deleting ? `Delete "${deleting.title}"?` : ''}
        text="This can't be undone."
        onClick={() => {
          const c = deleting;
          setDeleting(null);
          if (c)
            void run(
              c,
              DELETE_LEARNING_CONTENT,
              { id: c.id },
              'Content deleted.',
              'Failed to delete content.',
            );
        }}
      />
    </KitPage>
  );
}
