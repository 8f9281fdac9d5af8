// The support request's dialogs: the form that logs or edits one, and the view of one.
import { KitField, KitModal, KitTextArea, PersonPicker } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML, RichTextEditor } from '@/ui/richtext';
import styles from '../components/AssetForm.module.css';
import { DraftInput, DraftSelect } from '../components/DraftFields';
import { useDialogSave } from '../components/useDialogSave';
import {
  draftOfRequest,
  hasEnded,
  REQUEST_CATEGORIES,
  REQUEST_PRIORITIES,
  REQUEST_STATUSES,
  type RequestDraft,
  type SupportRequest,
} from './supportRules';

export function SupportRequestForm({
  request,
  onSave,
  onClose,
}: {
  request: SupportRequest | null;
  onSave: (draft: RequestDraft) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave(draftOfRequest(request), onSave, onClose);
  const bound = { draft, set };
  return (
    <KitModal
      title={request ? 'Edit request' : 'Log a request'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.title.trim() !== ''}
    >
      <div className={styles.stack}>
        <DraftInput label="What is needed" field="title" {...bound} />
        <div className={styles.grid}>
          <DraftSelect label="Category" field="category" options={REQUEST_CATEGORIES} {...bound} />
          <DraftSelect label="Priority" field="priority" options={REQUEST_PRIORITIES} {...bound} />
          <DraftInput label="Where" field="location" {...bound} />
          <DraftInput
            label="Asked for by"
            field="requestedFor"
            placeholder="A teacher, a class, the office"
            {...bound}
          />
        </div>
        <div>
          <span className={styles.sub}>Details</span>
          <RichTextEditor
            state={draft.description}
            onChange={(html) => set({ description: html })}
            placeholder="Describe the job"
          />
        </div>
        <div className={styles.grid}>
          <div>
            <span className={styles.sub}>Given to</span>
            <PersonPicker
              kind="STAFF"
              value={draft.assignedTo}
              onChange={(person) => set({ assignedTo: person })}
              placeholder="Type a staff member's name"
            />
          </div>
          <DraftSelect label="Status" field="status" options={REQUEST_STATUSES} {...bound} />
        </div>
        {hasEnded(draft.status) ? (
          <KitField label="How it ended">
            <KitTextArea
              rows={2}
              value={draft.resolution}
              onChange={(e) => set({ resolution: e.target.value })}
            />
          </KitField>
        ) : null}
      </div>
    </KitModal>
  );
}

export function SupportRequestView({
  request,
  onClose,
}: {
  request: SupportRequest;
  onClose: () => void;
}) {
  const by = request.loggedByName ? ` by ${request.loggedByName}` : '';
  const ended = request.resolvedAt ? ` (${formatDate(request.resolvedAt)})` : '';
  return (
    <KitModal title={request.title} onClose={onClose}>
      <div className={styles.stack}>
        <p className={styles.sub}>
          {`${enumLabel(request.status)} · logged ${formatDate(request.createdAt)}${by}`}
        </p>
        <RenderHTML text={request.description ?? ''} />
        {hasEnded(String(request.status ?? '')) ? (
          <div>
            <h3 className={styles.sectionTitle}>How it ended</h3>
            <p>{`${request.resolution ?? ''}${ended}`}</p>
          </div>
        ) : null}
      </div>
    </KitModal>
  );
}
