// "Import Questions" of a section: the question bank and "Upload Document" in one panel.
import { useState } from 'react';
import { KitModal, KitTabs } from '@/ui/kit';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';
import { DocumentImportPanel } from './DocumentImportPanel';
import { QuestionBankTab } from './QuestionBankTab';
import styles from './importPanels.module.css';

type Mode = 'browse' | 'upload';

export function ImportQuestionsPanel({
  currentSectionId,
  teacherId,
  schoolId,
  importDraftKey,
  onCopyQuestions,
  onCopySections,
  onClose,
}: {
  currentSectionId: string;
  teacherId: string | null;
  schoolId: string | null;
  importDraftKey: string;
  onCopyQuestions: (questions: Question[]) => void;
  onCopySections: (sections: Section[]) => void;
  onClose: () => void;
}) {
  const [mode, setMode] = useState<Mode>('browse');
  return (
    <KitModal title="Import Questions" onClose={onClose}>
      <div className={styles.panel}>
        <KitTabs<Mode>
          tabs={[
            ['browse', teacherId ? 'My Questions' : 'School Questions'],
            ['upload', 'Upload Document'],
          ]}
          value={mode}
          onChange={setMode}
        />
        {mode === 'browse' ? (
          <QuestionBankTab
            teacherId={teacherId}
            schoolId={schoolId}
            currentSectionId={currentSectionId}
            onCopyQuestions={(qs) => {
              onCopyQuestions(qs);
              onClose();
            }}
            onCopySections={(ss) => {
              onCopySections(ss);
              onClose();
            }}
          />
        ) : (
          <DocumentImportPanel
            draftKey={importDraftKey}
            onConfirm={(ss) => {
              onCopySections(ss);
              onClose();
            }}
            onCancel={onClose}
          />
        )}
      </div>
    </KitModal>
  );
}
