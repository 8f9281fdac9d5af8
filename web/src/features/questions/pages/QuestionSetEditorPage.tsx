// Writing a question set: new (kept as a draft on this computer until the server accepts it)
// or an edit of one the server holds. Both areas share the page; the path tells them apart.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, MissingRecord, useNotify, useSchoolId } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { GenericHeader, SectionView } from '@/ui/questionSets';
import { computeQuestionSetTotals } from '@tvh/common/questionSets/questionSetTotals';
import { emptySection, newSectionId } from '@tvh/common/questionSets/questionSetIds';
import { subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import { validateQuestion } from '@tvh/common/questionSets/questionRules';
import {
  type Question,
  type QuestionSet,
  type Section,
} from '@tvh/common/questionSets/questionSetTypes';
import { keyedByRecord } from '@/ui/routing/keyedByRecord';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import { useSaveQuestionSet } from '../api/saveQuestionSet';
import {
  DetailsDialog,
  mergeSubjectEntries,
  type Assessment,
  type SubjectEntry,
} from '../editor/DetailsDialog';
import {
  AiSuggestion,
  AI_LIST_MODES_FOR,
  suggestedFields,
  type Suggestion,
} from '../editor/AiSuggestion';
import { showAlert } from '../editor/editorAlert';
import { QuestionForm } from '../editor/QuestionForm';
import { blankQuestion } from '../editor/questionFormState';
import { draftKey, readDraftSections, removeDraft, writeDraft } from '../editor/questionDraft';
import { createInput, missingDetail, modifyInput, type SetDetails } from '../editor/saveInput';
import { SectionForm } from '../editor/SectionForm';
import { ImportQuestionsPanel } from '../components/ImportQuestionsPanel';
import { importDraftKey } from '../import/importDraft';
import { GeneratorForm, type GeneratorStart } from '../generator/GeneratorForm';
import type { GeneratorRequest } from '../generator/generatorRequest';
import { useGenerateQuestions } from '../generator/useGenerateQuestions';
import {
  applyQuestion,
  applySection,
  questionNumber,
  removeQuestion,
  removeSection,
  type Change,
} from '../editor/sectionRules';
import styles from '../editor/editor.module.css';

const NEW_DETAILS: SetDetails = {
  examId: null,
  examTypeId: null,
  subjectId: null,
  classLevel: null,
  paper: 'general paper',
  instructions: '',
  status: 'DRAFT',
};

interface TeacherRecord {
  id?: string;
  subjects?: Array<{ subject?: { id: string; name?: string }; classes?: number[] }> | null;
}

function QuestionSetEditor() {
  const { pathname } = useLocation();
  const { id: editId } = useParams();
  const navigate = useNavigate();
  const sending = useSaveQuestionSet();
  const notify = useNotify();
  const dispatch = useAppDispatch();
  const role = pathname.startsWith('/teacher') ? 'teacher' : 'admin';
  const isNew = !editId;
  const schoolId = useSchoolId(role);
  const teacher = useAppSelector((s) => s.teacher.teacher as TeacherRecord | null);
  const personId = role === 'teacher' ? (teacher?.id ?? null) : schoolId;
  const key = personId ? draftKey(role, personId) : null;
  const { classNames } = useClassNames();

  const [sections, setSections] = useState<Section[] | null>(null);
  const [details, setDetails] = useState<SetDetails>(NEW_DETAILS);
  const [dialog, setDialog] = useState<'continue' | 'save' | null>(isNew ? 'continue' : null);
  const saving = sending.saving;
  const [editing, setEditing] = useState<Question | null>(null);
  const [sectionEdit, setSectionEdit] = useState<{ section: Section; index: number } | null>(null);
  const [importInto, setImportInto] = useState<string | null>(null);
  // The generator's form: for the whole set (target null) or one section, and the request a
  // failed run hands back to it.
  const [generator, setGenerator] = useState<{
    target: string | null;
    start: GeneratorStart;
  } | null>(null);

  const assessments = useLoadFromDB<Assessment & Record<string, unknown>>({
    store: 'exams_with_types',
    pageSize: 500,
  });
  const adminSubjects = useLoadFromDB<{ id: string; name?: string }>({
    store: 'subjects',
    pageSize: 500,
    enabled: role === 'admin',
  });
  const stored = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    filters: { id: editId },
    pageSize: 1,
    enabled: !isNew,
  });
  const set = stored.items[0] ?? null;

  const subjects: SubjectEntry[] = useMemo(() => {
    if (role === 'admin') {
      const levels = classNames.map((_, i) => i);
      return adminSubjects.items.map((s) => ({ subject: s, classes: levels }));
    }
    return mergeSubjectEntries(
      (teacher?.subjects ?? [])
        .filter((e) => e.subject?.id)
        .map((e) => ({ subject: e.subject!, classes: e.classes ?? [] })),
    );
  }, [role, adminSubjects.items, teacher?.subjects, classNames]);

  // A new page starts from this person's draft, or one empty section.
  useEffect(() => {
    if (!isNew || sections || !key) return;
    setSections(readDraftSections(localStorage, key) ?? [emptySection()]);
    if (subjects.length === 1) setDetails((d) => ({ ...d, subjectId: subjects[0].subject.id }));
  }, [isNew, key, sections, subjects]);

  // An edit page takes its sections and details from the stored set, once.
  useEffect(() => {
    if (isNew || !set || sections) return;
    setSections(
      Array.isArray(set.sections) && set.sections.length ? set.sections : [emptySection()],
    );
    setDetails({
      examId: (set.examId as string | null) ?? set.exam?.id ?? null,
      examTypeId: (set.examTypeId as string | null) ?? set.examType?.id ?? null,
      subjectId: (set.subjectId as string | null) ?? set.subject?.id ?? null,
      classLevel: set.classNum ?? null,
      paper: set.paper ?? '',
      instructions: set.instructions ?? '',
      status: set.status ?? 'DRAFT',
    });
  }, [isNew, set, sections]);

  const shown = sections ?? [];
  const totals = computeQuestionSetTotals(shown);

  // Changes through a section's controls are kept in the draft of a new set.
  const change = (result: Change) => {
    if ('sections' in result) {
      setSections(result.sections);
      if (isNew && key) writeDraft(localStorage, key, result.sections, details.instructions);
    }
    if (result.alert) showAlert(dispatch, result.alert);
  };

  // An accepted suggestion under a question is kept as the question form would keep it: the
  // question must still pass its rules and its section's type.
  const acceptSuggestion = (question: Question, suggestion: Suggestion) => {
    const merged = { ...question, ...suggestedFields(suggestion) };
    const check = validateQuestion(merged);
    if (!check.valid) {
      notify('error', check.errors[0]);
      return;
    }
    change(applyQuestion(shown, merged));
  };

  const { generate, generating } = useGenerateQuestions(shown, (next) =>
    change({ sections: next }),
  );
  const openGenerator = (target: string | null) =>
    setGenerator({
      target,
      start: { subjectId: details.subjectId, classLevel: details.classLevel },
    });
  const runGenerator = async (request: GeneratorRequest, chosen: GeneratorStart) => {
    const target = generator?.target ?? null;
    setGenerator(null);
    if (!(await generate(request, target))) setGenerator({ target, start: { ...chosen, request } });
  };

  // A new question scrolls into view and takes the focus.
  const lastTotal = useRef(totals.totalQuestions);
  useEffect(() => {
    if (!isNew || lastTotal.current === totals.totalQuestions) return;
    lastTotal.current = totals.totalQuestions;
    const all = document.querySelectorAll<HTMLElement>('[data-question-id]');
    const last = all[all.length - 1];
    last?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
    last?.focus();
  }, [isNew, totals.totalQuestions]);

  const exam = assessments.items.find((a) => a.id === details.examId);
  const examType = exam?.types?.find((t) => t.id === details.examTypeId);
  const subjectName = subjects.find((s) => s.subject.id === details.subjectId)?.subject.name;

  const leave = () => navigate(-1);
  const save = async () => {
    const missing = missingDetail(details, isNew);
    if (missing) {
      notify('error', missing);
      return;
    }
    const owner = { schoolId, teacherId: role === 'teacher' ? personId : null };
    notify('loading', isNew ? 'Creating question...' : 'Modifying exam question...');
    const saved = await sending.run(
      isNew
        ? { isNew, input: createInput(details, shown, owner) }
        : { isNew, input: modifyInput(editId!, details, shown, owner) },
    );
    if (!saved) return;
    setDialog(null);
    if (isNew) {
      if (key) removeDraft(localStorage, key);
      notify('success', 'Submitted questions successfully');
      navigate(`../${saved.id}`, { relative: 'path' });
    } else {
      await stored.reload();
      notify('success', 'Modified question successfully');
    }
  };

  if (!sections) {
    if (isNew || !stored.firstReadDone || stored.loading || set) return null;
    return (
      <MissingRecord
        title="Edit Question"
        text="This question set could not be found."
        back={
          <KitButton kind="ghost" onClick={() => navigate(`/${role}/questions`)}>
            Back to questions
          </KitButton>
        }
      />
    );
  }
  const lastSection = shown[shown.length - 1];
  return (
    <section className={styles.page}>
      <GenericHeader
        title={`${isNew ? 'New' : 'Edit'} ${subjectLabel(subjectName)} Question`.replace('  ', ' ')}
        tags={[
          { tag: exam?.name ?? null },
          { tag: examType?.type ? titleCase(examType.type) : null },
          { tag: details.paper ? titleCase(details.paper) : null },
          { tag: details.classLevel === null ? null : classNameOf(details.classLevel, classNames) },
          { tag: titleCase(details.status) },
        ]}
        LABEL_META={{
          sections: { label: 'Sections', color: 'red' },
          questions: { label: 'Questions', color: 'blue' },
          points: { label: 'Total Points', color: 'green' },
        }}
        counts={{
          sections: shown.length,
          questions: totals.totalQuestions,
          points: totals.totalPoints,
        }}
        topbarBtns={[
          {
            text: 'Auto Generate Questions',
            onClick: () => openGenerator(null),
            disabled: generating,
          },
          { text: 'Add Question', onClick: () => setEditing(blankQuestion(lastSection)) },
          {
            text: 'Add Section',
            onClick: () =>
              setSectionEdit({
                section: {
                  id: newSectionId(),
                  name: '',
                  instructions: '',
                  type: 'MCQ',
                  questions: [],
                },
                index: shown.length,
              }),
          },
          { text: 'Save Question', onClick: () => setDialog('save') },
        ]}
      />
      {shown.map((section, index) => (
        <SectionView
          key={section.id}
          section={section}
          index={index}
          note={totals.sectionErrors.find((e) => e.sectionId === section.id)?.message}
          menu={
            <>
              <KitButton kind="ghost" onClick={() => setImportInto(section.id)}>
                Import Questions
              </KitButton>
              <KitButton
                kind="ghost"
                disabled={generating}
                onClick={() => openGenerator(section.id)}
              >
                Generate with AI
              </KitButton>
              <KitButton kind="ghost" onClick={() => setEditing(blankQuestion(section))}>
                Add Question to Section
              </KitButton>
              <KitButton kind="ghost" onClick={() => setSectionEdit({ section, index })}>
                Edit Section
              </KitButton>
            </>
          }
          onEditQuestion={setEditing}
          onDeleteQuestion={(q) => change({ sections: removeQuestion(shown, q.id) })}
          aiRow={(q) => (
            <AiSuggestion
              question={q}
              modes={AI_LIST_MODES_FOR(q.questionType)}
              onAccept={(s) => acceptSuggestion(q, s)}
            />
          )}
        />
      ))}
      {dialog ? (
        <DetailsDialog
          isNew={isNew}
          saveMode={dialog === 'save'}
          saving={saving}
          details={details}
          setDetails={setDetails}
          assessments={assessments.items}
          subjects={subjects}
          classNames={classNames}
          totalPoints={totals.totalPoints}
          onCancel={() => (dialog === 'continue' ? leave() : setDialog(null))}
          onConfirm={() => (dialog === 'save' ? void save() : setDialog(null))}
        />
      ) : null}
      {editing ? (
        <QuestionForm
          question={editing}
          sections={shown}
          number={questionNumber(
            shown,
            shown.some((s) => s.questions.some((q) => q.id === editing.id)) ? editing.id : null,
          )}
          onClose={() => setEditing(null)}
          onSave={(q) => {
            const result = applyQuestion(shown, q);
            change(result);
            if ('sections' in result) setEditing(null);
          }}
          onDelete={
            shown.some((s) => s.questions.some((q) => q.id === editing.id))
              ? () => {
                  change({ sections: removeQuestion(shown, editing.id) });
                  setEditing(null);
                }
              : undefined
          }
        />
      ) : null}
      {importInto && personId ? (
        <ImportQuestionsPanel
          currentSectionId={importInto}
          teacherId={role === 'teacher' ? personId : null}
          schoolId={schoolId}
          importDraftKey={importDraftKey(role, personId)}
          // Copies keep their kinds: the section's type rule is for questions written here.
          onCopyQuestions={(copies) =>
            change({
              sections: shown.map((s) =>
                s.id === importInto ? { ...s, questions: [...s.questions, ...copies] } : s,
              ),
            })
          }
          onCopySections={(added) => change({ sections: [...shown, ...added] })}
          onClose={() => setImportInto(null)}
        />
      ) : null}
      {generator ? (
        <GeneratorForm
          subjects={subjects}
          start={generator.start}
          classNames={classNames}
          section={shown.find((s) => s.id === generator.target) ?? null}
          term={typeof exam?.termId === 'string' ? exam.termId : null}
          canMarkWeeks={role === 'teacher'}
          onPaper={(paper) => setDetails((d) => ({ ...d, paper }))}
          onGenerate={(request, chosen) => void runGenerator(request, chosen)}
          onClose={() => setGenerator(null)}
        />
      ) : null}
      {sectionEdit ? (
        <SectionForm
          section={sectionEdit.section}
          index={sectionEdit.index}
          onClose={() => setSectionEdit(null)}
          onSave={(s) => {
            change(applySection(shown, s));
            setSectionEdit(null);
          }}
          onDelete={
            shown.some((s) => s.id === sectionEdit.section.id)
              ? () => {
                  change({ sections: removeSection(shown, sectionEdit.section.id) });
                  setSectionEdit(null);
                }
              : undefined
          }
        />
      ) : null}
    </section>
  );
}

/**
 * Keyed by the set it edits: each set (and "new") starts from its own record or draft, and no
 * set's sections are ever shown, kept as the new-set draft, or saved over another set.
 */
export const QuestionSetEditorPage = keyedByRecord(QuestionSetEditor);
