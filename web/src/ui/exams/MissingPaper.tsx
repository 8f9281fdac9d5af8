// What the pages of one exam paper show for a paper id this computer holds nothing for: the
// paper's page and its question sets say the same, and lead back to the assessment.
import { useNavigate } from 'react-router-dom';
import { KitButton, MissingRecord } from '@/ui/kit';

export function MissingPaper({ title, examId }: { title: string; examId: string }) {
  const navigate = useNavigate();
  return (
    <MissingRecord
      title={title}
      text="This exam type couldn't be found."
      back={
        <KitButton kind="ghost" onClick={() => navigate(`/admin/exams/${examId}`)}>
          Back to Exam
        </KitButton>
      }
    />
  );
}
