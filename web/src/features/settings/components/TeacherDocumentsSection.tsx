import { ExternalLink, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images/Upload';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitSelect } from '@/ui/kit/KitControls';
import type { StoredRecord } from '@/ui/store/records';
import { useTeacherSectionSave } from '../hooks/useTeacherSectionSave';
import {
  DOCUMENT_TYPES,
  EMPTY_DOCUMENT_FORM,
  EXPIRY_TEXT,
  documentFromForm,
  documentInput,
  documentLine,
  expiryState,
  newDocumentId,
  openableLink,
  storedDocuments,
  type NewDocumentForm,
  type TeacherDocument,
} from '../teacherDocuments';
import { codeWords } from '../teacherLabels';
import { EditableSection } from './EditableSection';
import { FormActions, FormGrid, TextField } from './FormGrid';
import { Note } from './Note';
import styles from './TeacherDocumentsSection.module.css';

const TIP =
  'Upload your identification, certificates, qualifications and other employment documents. These are visible to your school administration for verification.';

const TYPE_OPTIONS = DOCUMENT_TYPES.map((t) => [t, codeWords(t)] as const);

function DocumentRow({
  doc,
  now,
  onRemove,
}: {
  doc: TeacherDocument;
  now: Date;
  onRemove?: () => void;
}) {
  const expiry = expiryState(doc.expiryDate, now);
  const link = openableLink(doc.url);
  return (
    <li className={styles.row}>
      <span className={styles.text}>
        <span className={styles.name}>{doc.name}</span>
        <span className={styles.line}>{documentLine(doc)}</span>
      </span>
      {expiry ? (
        <KitBadge tone={expiry === 'expired' ? 'bad' : 'warn'}>{EXPIRY_TEXT[expiry]}</KitBadge>
      ) : null}
      {link ? (
        <a
          className={styles.open}
          href={link}
          target="_blank"
          rel="noopener noreferrer"
          aria-label={`Open ${doc.name}`}
        >
          <ExternalLink size={16} aria-hidden="true" />
        </a>
      ) : null}
      {onRemove ? (
        <button
          type="button"
          className={styles.remove}
          aria-label="Remove document"
          title="Remove document"
          onClick={onRemove}
        >
          <Trash2 size={16} aria-hidden="true" />
        </button>
      ) : null}
    </li>
  );
}

function NewDocument({
  onAdd,
  onCancel,
}: {
  onAdd: (doc: TeacherDocument) => void;
  onCancel: () => void;
}) {
  const online = useIsOnline();
  const [form, setForm] = useState<NewDocumentForm>(EMPTY_DOCUMENT_FORM);
  const [problem, setProblem] = useState('');
  const set = (key: keyof NewDocumentForm) => (value: string) =>
    setForm((f) => ({ ...f, [key]: value }));
  const add = () => {
    const outcome = documentFromForm(form, new Date(), newDocumentId());
    if ('problem' in outcome) return setProblem(outcome.problem);
    onAdd(outcome.document);
  };
  return (
    <fieldset className={styles.newDocument}>
      <legend className={styles.legend}>New document</legend>
      <FormGrid>
        <TextField
          label="Name"
          placeholder="e.g. National ID, B.Ed Certificate"
          value={form.name}
          onChange={set('name')}
        />
        <KitField label="Type">
          <KitSelect
            options={TYPE_OPTIONS}
            value={form.type}
            onChange={(e) => set('type')(e.target.value)}
          />
        </KitField>
        <TextField
          label="Issue date"
          type="date"
          value={form.issueDate}
          onChange={set('issueDate')}
        />
        <TextField
          label="Expiry date"
          type="date"
          hint="Leave empty if the document does not expire"
          value={form.expiryDate}
          onChange={set('expiryDate')}
        />
      </FormGrid>
      <Upload
        heading="Document file"
        image={form.url || undefined}
        folder="teacher-documents"
        enableCrop={false}
        isOnline={online}
        addHandler={set('url')}
        cancelHandler={() => set('url')('')}
      />
      {/* The picture field's own address mode checks that the address loads as a picture,
          which a PDF or Word file never does: a link to a document is typed here. */}
      <TextField
        label="Or a link to the document"
        type="url"
        placeholder="https://…"
        value={form.link}
        onChange={set('link')}
      />
      {problem ? (
        <p role="alert" className={styles.problem}>
          {problem}
        </p>
      ) : null}
      <FormActions>
        <KitButton kind="ghost" onClick={onCancel}>
          Cancel
        </KitButton>
        <KitButton onClick={add}>
          <Plus size={14} aria-hidden="true" /> Add document
        </KitButton>
      </FormActions>
    </fieldset>
  );
}

export function TeacherDocumentsSection({
  teacher,
  now = () => new Date(),
}: {
  teacher: StoredRecord;
  now?: () => Date;
}) {
  const { saveFields } = useTeacherSectionSave();
  const [docs, setDocs] = useState(() => storedDocuments(teacher));
  const [adding, setAdding] = useState(false);
  const today = now();
  const list = (editing: boolean) => (
    <ul className={styles.list}>
      {docs.map((doc) => (
        <DocumentRow
          key={doc.id}
          doc={doc}
          now={today}
          onRemove={
            editing ? () => setDocs((all) => all.filter((d) => d.id !== doc.id)) : undefined
          }
        />
      ))}
    </ul>
  );
  return (
    <EditableSection
      section="documents"
      title="Documents"
      editLabel="Manage"
      saveLabel="Save Documents"
      onSave={async () => {
        const saved = await saveFields({ documents: docs.map(documentInput) }, 'Documents updated');
        if (saved) setAdding(false);
        return saved;
      }}
      onCancel={() => {
        setDocs(storedDocuments(teacher));
        setAdding(false);
      }}
      view={(startEditing) => (
        <>
          <Note>{TIP}</Note>
          {docs.length === 0 ? (
            <div className={styles.empty}>
              <p>No documents uploaded yet</p>
              <KitButton kind="ghost" onClick={startEditing}>
                <Plus size={14} aria-hidden="true" /> Add documents
              </KitButton>
            </div>
          ) : (
            list(false)
          )}
        </>
      )}
      edit={
        <>
          <Note>{TIP}</Note>
          {list(true)}
          {adding ? (
            <NewDocument
              onAdd={(doc) => {
                setDocs((all) => [...all, doc]);
                setAdding(false);
              }}
              onCancel={() => setAdding(false)}
            />
          ) : (
            <div>
              <KitButton kind="ghost" onClick={() => setAdding(true)}>
                <Plus size={14} aria-hidden="true" /> Add a document
              </KitButton>
            </div>
          )}
        </>
      }
    />
  );
}
