// Sections of the school record that its pulls and the settings mutations select alike, so the
// copies cannot drift.
export const MARK_ATTENDANCE = `markAttendanceSettings {
    markLateAfter
    markAbsentAfter
    closeTime
    maxAbsentDays
    gateEnabled
    notifyGateEntry
    notifyGateExit
    smsOnAbsence
    smsOnArrivalAfterAbsence
    consecutiveAbsenceAlertDays
    saturdayAttendance
    sundayAttendance
  }`;
export const STAFF_ATTENDANCE = `staffAttendanceSettings {
    markLateAfter
    markAbsentAfter
    closeTime
    maxAbsentDays
    enabled
    geofencingEnabled
    radiusMeters
    saturdayAttendance
    sundayAttendance
    gateCardScanning
  }`;
export const SYSTEM_CONFIGURATION = `systemConfiguration {
    allowParentAccess
    enableGradingOverrides
    enableOnlineExams
    noOfPeriods
    parentCommunication
    privacy
    signupOption
  }`;
export const REPORT_PREFERENCES = `reportPreferences {
    administrativeDetailsSettings {
      showClassTeacher
      showFinalYearAverage
      showNoOfStudents
      showPosition
      showPrincipalSignature
      showStamp
      showSubjectTeacher
      showTeacherSignature
    }
    affectiveAreasSettings {
      showAttentiveness
      showAttitude
      showCooperation
      showHonesty
      showLeadershipSkills
      showNeatness
      showPoliteness
      showPunctuality
      showRespect
      showVerbalFluency
    }
    attendanceSettings { showDaysPresent showDaysAbsent showAttendance }
    cognitiveSkillsSettings { showProblemSolving showCriticalThinking showCreativity }
    extracurricularActivitiesSettings {
      showSportsParticipation
      showClubInvolvement
      showArtProjects
    }
    grading { showGradingSystem showRatingKey }
    gradeSystem
    psychomotorSkillsSettings {
      showCraftSkills
      showDance
      showDrama
      showDrawing
      showHandwriting
      showMusicalSkills
      showPhysicalFitness
      showSports
    }
    ratingKeys
    remarksSettings {
      defaultAcademicSummary
      defaultBehavioralNote
      showAcademicSummary
      showBehavioralNote
      showGrade
      showParentFeedback
      showRemark
      showSubjectTeacherComment
    }
    reportCardSettings {
      showReportCardTitle
      showReportCardDate
      showWatermark
      reportCardTitle
      style
    }
    analyticsSettings { showToStudents showClassComparison showTrends showStatistics }
    disciplinarySettings { showToStudents showToParents }
    schoolDetailsSettings { showSchoolLogo showStamp }
    studentDetailsSettings { showAdmissionNo showDateOfBirth showGender showPicture }
    weeklyReportTime
    weeklyReportDay
    healthReportSettings { enabled dayOfMonth time includeStaffNames }
    crossSchoolBenchmarking { optedIn optedInAt }
  }`;
