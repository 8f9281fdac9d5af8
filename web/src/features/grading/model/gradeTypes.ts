// A marked script as the grade pages hold it: the row of `grade_records_with_details` with its
// encrypted parts (the answers and the AI's marking) read from the store and merged in.

export interface AiCriterion {
  name?: string | null;
  score?: number | null;
  maxScore?: number | null;
  feedback?: string | null;
}

export interface AiAnswer {
  questionId: string;
  aiUsed?: boolean | null;
  aiCriteria?: AiCriterion[] | null;
  aiFeedback?: string | null;
  aiTotalScore?: number | null;
  aiMaxPossibleScore?: number | null;
  teacherAdjustedScore?: number | null;
  teacherFeedback?: string | null;
}

export interface SubmittedAnswer {
  id: string;
  answer?: string | null;
  feedback?: string | null;
  score?: number | null;
  sectionId?: string | null;
  subjectId?: string | null;
}

export interface HistoryEntry {
  action?: string | null;
  previousPercentage?: number | null;
  newPercentage?: number | null;
  reason?: string | null;
  modifiedAt?: string | null;
}

export interface GradeStudent {
  id?: string;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  image?: string | null;
  class?: string | null;
  section?: string | null;
  classNum?: number | null;
  [field: string]: unknown;
}

export interface GradeRecord {
  id: string;
  student?: GradeStudent | null;
  subject?: { id?: string; name?: string | null; type?: string | null } | null;
  question?: { id?: string; paper?: string | null; totalPoints?: number | null } | null;
  questionId?: string | null;
  cass?: { id?: string; name?: string | null } | null;
  cassId?: string | null;
  attempts?: number | null;
  percentage?: number | null;
  totalPoints?: number | null;
  totalQuestions?: number | null;
  aiUsed?: boolean | number | null;
  aiTotalScore?: number | null;
  aiMaxPossibleScore?: number | null;
  aiOverallFeedback?: string | null;
  aiAnswers?: AiAnswer[] | null;
  submittedAnswers?: SubmittedAnswer[] | null;
  reviewStatus?: string | null;
  reviewedAt?: string | null;
  teacherTotalScore?: number | null;
  teacherOverallFeedback?: string | null;
  deletionStatus?: string | null;
  deletionReason?: string | null;
  modificationLock?: string | null;
  modificationRequestStatus?: string | null;
  modificationRequestReason?: string | null;
  modificationHistory?: HistoryEntry[] | null;
  createdAt?: string | null;
  [key: string]: unknown;
}
