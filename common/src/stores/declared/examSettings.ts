// An exam's settings, as its store pulls them and every screen that saves an exam reads them
// back, so the copy kept on this computer and the one a screen shows cannot drift apart.
export const EXAM_SETTINGS = `settings {
    timing {
      durationMode lateEntryAllowed lateEntryGracePeriod autoSubmitOnEnd minBriefingWaitSecs
    }
    access {
      allowedClasses { id } allowedStudents { id } excludedStudents { id } maxAttempts
      requireApproval restrictIfFeesOwed
    }
    behavior {
      shuffleQuestions shuffleOptions showOneQuestionAtATime allowBackNavigation
      randomizePerStudent
    }
    grading {
      releaseMode resultReleaseDate showScore showCorrectAnswers showStudentAnswers passMark
    }
    security {
      preventTabSwitch preventCopyPaste fullscreenMode trackFocusLoss maxViolations
      autoSubmitOnViolation
    }
    monitoring { allowPause allowResume allowForceSubmit allowTimeExtension }
  }`;
