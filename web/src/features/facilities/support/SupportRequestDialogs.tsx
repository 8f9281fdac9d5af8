// The support request's dialogs: the form that logs or edits one, and the view of one.
import {
  enumLabel,
  formatDate,
  KitField,
  KitInput,
  KitModal,
  KitSelect,
  KitTextArea,
  PersonPicker,
} from '../../../ui/kit';
import { RenderHTML, RichTextEditor } from '../../../ui/richtext';
import styles from '../components/AssetForm.module.css';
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
  return (
    <KitModal
      title={request ? 'Edit request' : 'Log a request'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.title.trim() !== ''}
    >
      <div className={styles.stack}>
        <KitField label="What is needed">
          <KitInput value={draft.title} onChange={(e) => set({ title: e.target.value })} />
        </KitField>
        <div className={styles.grid}>
          <KitField label="Category">
            <KitSelect
              options={REQUEST_CATEGORIES}
              value={draft.category}
              onChange={(e) => set({ category: e.target.value })}
            />
          </KitField>
          <KitField label="Priority">
            <KitSelect
              options={REQUEST_PRIORITIES}
              value={draft.priority}
              onChange={(e) => set({ priority: e.target.value })}
            />
          </KitField>
          <KitField label="Where">
            <KitInput value={draft.location} onChange={(e) => set({ location: e.target.value })} />
          </KitField>
          <KitField label="Asked for by">
            <KitInput
              placeholder="A teacher, a class, the office"
              value={draft.requestedFor}
              onChange={(e) => set({ requestedFor: e.target.value })}
            />
          </KitField>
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
          <KitField label="Status">
            <KitSelect
              options={REQUEST_STATUSES}
              value={draft.status}
              onChange={(e) => set({ status: e.target.value })}
            />
          </KitField>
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
